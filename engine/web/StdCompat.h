// Pieces of the C++20 library the browser toolchain's libc++ lacks, given to the browser build
// only (included before every source there): floating-point to_chars/from_chars and the atomic
// shared_ptr. They behave as the standard's do for what the game asks of them.
// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace std {

namespace quorbel_compat {
// The shortest %g form that reads back to the same value.
template <class F>
to_chars_result ShortestChars(char* first, char* last, F value, int maxDigits) {
    char buffer[64];
    int length = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        F back{};
        if constexpr (sizeof(F) == sizeof(float))
            back = std::strtof(buffer, nullptr);
        else
            back = static_cast<F>(std::strtod(buffer, nullptr));
        if (back == value || std::isnan(value)) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc()};
}

// The shortest scientific form ("2.5e+00") that reads back to the same value.
inline to_chars_result ShortestScientific(char* first, char* last, double value) {
    char buffer[64];
    int length = 0;
    for (int precision = 0; precision <= 16; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) == value || std::isnan(value)) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc()};
}

// Reads a decimal number that must start right at first (no spaces, no '+'), like from_chars.
template <class F>
from_chars_result ReadChars(const char* first, const char* last, F& value) {
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    const string text(first, last); // strtod needs an end
    char* end = nullptr;
    errno = 0;
    F read{};
    if constexpr (sizeof(F) == sizeof(float))
        read = std::strtof(text.c_str(), &end);
    else
        read = static_cast<F>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}
} // namespace quorbel_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return quorbel_compat::ShortestChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return quorbel_compat::ShortestChars(first, last, value, 17);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    if (format == chars_format::scientific) return quorbel_compat::ShortestScientific(first, last, value);
    return quorbel_compat::ShortestChars(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return quorbel_compat::ReadChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return quorbel_compat::ReadChars(first, last, value);
}

// The atomic shared_ptr on the free atomic functions for shared_ptr.
template <class T>
struct atomic<shared_ptr<T>> {
    atomic() noexcept = default;
    atomic(shared_ptr<T> value) noexcept : mValue(std::move(value)) {}
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept { return std::atomic_load(&mValue); }
    void store(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        std::atomic_store(&mValue, std::move(value));
    }
    shared_ptr<T> exchange(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        return std::atomic_exchange(&mValue, std::move(value));
    }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order = memory_order_seq_cst) noexcept {
        return std::atomic_compare_exchange_weak(&mValue, &expected, std::move(desired));
    }
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                                 memory_order = memory_order_seq_cst) noexcept {
        return std::atomic_compare_exchange_strong(&mValue, &expected, std::move(desired));
    }
    operator shared_ptr<T>() const noexcept { return load(); }

private:
    shared_ptr<T> mValue;
};

} // namespace std
