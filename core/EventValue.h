// One argument of an event: null, a bool, a 32- or 64-bit integer, a float or double, an enum
// value, a string or a pointer to an object, held inline (only a string longer than the
// library's small-string buffer allocates). Reading it back checks the type.
// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/TypeName.h"

namespace Tovrin::Core {

// Reading an argument as a type it does not hold. The text names the position, the type
// stored and the type asked for.
class EventArgCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventValue {
    template <class T>
    static constexpr bool kIsNumber = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                                      std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                                      std::is_same_v<T, double>;
    template <class T>
    static constexpr bool kIsCString = std::is_same_v<T, const char*> || std::is_same_v<T, char*>;
    template <class T>
    static constexpr bool kIsObjectPointer =
        std::is_pointer_v<T> && !std::is_function_v<std::remove_pointer_t<T>> &&
        !std::is_volatile_v<std::remove_pointer_t<T>>;
    template <class>
    static constexpr bool kUnsupported = false;

public:
    void Reset() noexcept { mValue.emplace<std::monostate>(); }

    // nullptr and null C strings are stored as null; C strings, std::string and
    // std::string_view as a copied string; pointers keep their pointee type (and constness).
    // A pointer to a scene object or component also keeps its engine::Object base, so it can
    // be read through a base class (see Get); that needs the class complete where it is stored.
    template <class A>
    void Set(A&& rValue) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            Reset();
        } else if constexpr (kIsCString<D> && std::is_array_v<std::remove_reference_t<A>>) {
            SetText(std::string_view(rValue));
        } else if constexpr (kIsCString<D>) {
            if (rValue != nullptr) {
                SetText(std::string_view(rValue));
            } else {
                Reset();
            }
        } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
            SetText(std::string_view(rValue));
        } else if constexpr (kIsNumber<D>) {
            mValue.template emplace<D>(rValue);
        } else if constexpr (std::is_enum_v<D>) {
            mValue.template emplace<EnumValue>(EnumValue{static_cast<std::int64_t>(rValue), &kKey<D>});
        } else if constexpr (kIsObjectPointer<D>) {
            using Pointee = std::remove_pointer_t<D>;
            const engine::Object* object = nullptr;
            if constexpr (std::is_convertible_v<const Pointee*, const engine::Object*>) {
                object = rValue;
            }
            mValue.template emplace<PointerValue>(PointerValue{static_cast<const void*>(rValue),
                                                               &kKey<std::remove_const_t<Pointee>>,
                                                               std::is_const_v<Pointee>, object});
        } else {
            static_assert(kUnsupported<A>,
                          "an event argument is nullptr, bool, int32_t, int64_t, float, double, an enum, "
                          "a string or a pointer: pass objects by pointer");
        }
    }

    // The value as a T. Numbers and enums must be stored as exactly T. A pointer T reads a
    // pointer stored with the same pointee type (a T* also reads as const T*); a pointer to a
    // scene object or component also reads as a pointer to any class the object is (a view
    // through its base class or interface, checked by dynamic_cast), never dropping const. A
    // null value, or a null pointer of any type, reads as nullptr. std::string,
    // std::string_view and const char* read a string; null reads as empty text (nullptr for
    // const char*; the view and the C string point into this value). Anything else throws
    // EventArgCastError naming nIndex.
    template <class T>
    T Get(int nIndex) const {
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            if (const auto* text = std::get_if<std::string>(&mValue)) {
                return T(*text);
            }
            if (std::holds_alternative<std::monostate>(mValue)) {
                return T();
            }
        } else if constexpr (std::is_same_v<T, const char*>) {
            if (const auto* text = std::get_if<std::string>(&mValue)) {
                return text->c_str();
            }
            if (std::holds_alternative<std::monostate>(mValue)) {
                return nullptr;
            }
        } else if constexpr (kIsNumber<T>) {
            if (const auto* number = std::get_if<T>(&mValue)) {
                return *number;
            }
        } else if constexpr (std::is_enum_v<T>) {
            const auto* value = std::get_if<EnumValue>(&mValue);
            if (value != nullptr && value->type == &kKey<T>) {
                return static_cast<T>(value->value);
            }
        } else if constexpr (kIsObjectPointer<T> && !kIsCString<T>) {
            using Pointee = std::remove_pointer_t<T>;
            if (std::holds_alternative<std::monostate>(mValue)) {
                return nullptr;
            }
            if (const auto* pointer = std::get_if<PointerValue>(&mValue)) {
                if (pointer->address == nullptr) {
                    return nullptr;
                }
                if (pointer->pointee == &kKey<std::remove_const_t<Pointee>> &&
                    (std::is_const_v<Pointee> || !pointer->isConst)) {
                    return static_cast<T>(const_cast<void*>(pointer->address));
                }
                if constexpr (std::is_polymorphic_v<Pointee>) {
                    if (pointer->object != nullptr && (std::is_const_v<Pointee> || !pointer->isConst)) {
                        if (const auto* base = dynamic_cast<const Pointee*>(pointer->object)) {
                            return const_cast<T>(base);
                        }
                    }
                }
            }
        } else {
            static_assert(kUnsupported<T>,
                          "Get reads bool, int32_t, int64_t, float, double, an enum, std::string, "
                          "std::string_view, const char* or a pointer");
        }
        ThrowCastError(nIndex, RequestedName<T>());
    }

    // "null", "bool", "int32", "int64", "float", "double", "string", the enum's full name, or
    // the pointee's full name followed by "*" (preceded by "const " for a pointer to const).
    std::string StoredTypeName() const;

private:
    struct TypeKey {
        std::string_view (*name)() noexcept;
    };
    // One key per type; its address identifies the type.
    template <class T>
    static constexpr TypeKey kKey{&TypeName<T>};

    struct EnumValue {
        std::int64_t value;
        const TypeKey* type;
    };
    struct PointerValue {
        const void* address;
        const TypeKey* pointee;
        bool isConst;
        // The same object as its engine::Object base, or null for other pointees.
        const engine::Object* object;
    };

    template <class T>
    static std::string RequestedName() {
        if constexpr (std::is_same_v<T, bool>) {
            return "bool";
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return "int32";
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return "int64";
        } else if constexpr (std::is_same_v<T, float>) {
            return "float";
        } else if constexpr (std::is_same_v<T, double>) {
            return "double";
        } else if constexpr (std::is_enum_v<T>) {
            return std::string(TypeName<T>());
        } else if constexpr (kIsObjectPointer<T> && !kIsCString<T>) {
            using Pointee = std::remove_pointer_t<T>;
            return PointerName(std::is_const_v<Pointee>, TypeName<std::remove_const_t<Pointee>>());
        } else {
            return "string";
        }
    }

    static std::string PointerName(bool bIsConst, std::string_view pointee);
    void SetText(std::string_view text);
    [[noreturn]] void ThrowCastError(int nIndex, const std::string& requested) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, EnumValue, PointerValue, std::string>
        mValue;
};

} // namespace Tovrin::Core
