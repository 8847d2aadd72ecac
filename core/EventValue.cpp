/*
 * Handles the parts of an event value that need no template: filling its string, naming the type
 * it holds and throwing the cast error that quotes that name.
 */
#include "core/EventValue.h"

namespace Tovrin::Core {

std::string EventValue::StoredTypeName() const {
    struct Namer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "bool"; }
        std::string operator()(std::int32_t) const { return "int32"; }
        std::string operator()(std::int64_t) const { return "int64"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        // The variant holds enums of every type as the same EnumValue, so the name has to come
        // from the key that Set stored with the number.
        std::string operator()(const EnumValue& value) const { return std::string(value.type->name()); }
        std::string operator()(const PointerValue& value) const {
            return PointerName(value.isConst, value.pointee->name());
        }
        std::string operator()(const std::string&) const { return "string"; }
    };
    return std::visit(Namer{}, mValue);
}

// StoredTypeName and RequestedName both use this, so the two sides of a cast error are spelled
// alike: a pointer to const Foo gives "const Foo*" and a plain one "Foo*".
std::string EventValue::PointerName(bool bIsConst, std::string_view pointee) {
    std::string name = bIsConst ? "const " : "";
    name += pointee;
    name += '*';
    return name;
}

void EventValue::SetText(std::string_view text) {
    // Refill a string already held, keeping its buffer.
    if (auto* held = std::get_if<std::string>(&mValue)) {
        held->assign(text);
    } else {
        mValue.emplace<std::string>(text);
    }
}

void EventValue::ThrowCastError(int nIndex, const std::string& requested) const {
    throw EventArgCastError("EventArg::Get: argument " + std::to_string(nIndex) + " holds " + StoredTypeName() +
                            ", not " + requested);
}

} // namespace Tovrin::Core
