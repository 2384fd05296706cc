/*
 * Decides whether a std::any counts as true from the exact type it holds: numbers when not zero,
 * text when not empty, and types without a branch whenever a value is present.
 */
#include "app/CallbackData.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <typeinfo>

bool callbackDataTestsTrue(const std::any& data) {
    if (!data.has_value())
        return false;
    // Types must match exactly, with no conversion: a float or short holding 0 meets no branch and
    // tests true.
    const std::type_info& type = data.type();
    if (type == typeid(bool))
        return std::any_cast<bool>(data);
    if (type == typeid(int))
        return std::any_cast<int>(data) != 0;
    if (type == typeid(unsigned))
        return std::any_cast<unsigned>(data) != 0;
    if (type == typeid(long))
        return std::any_cast<long>(data) != 0;
    if (type == typeid(long long))
        return std::any_cast<long long>(data) != 0;
    if (type == typeid(unsigned long))
        return std::any_cast<unsigned long>(data) != 0;
    if (type == typeid(double)) {
        const double value = std::any_cast<double>(data);
        // NaN compares unequal to 0, so it needs its own test to count as false.
        return value != 0 && !std::isnan(value);
    }
    if (type == typeid(std::string))
        return !std::any_cast<const std::string&>(data).empty();
    if (type == typeid(const char*)) {
        const char* text = std::any_cast<const char*>(data);
        return text != nullptr && *text != '\0';
    }
    if (type == typeid(std::nullptr_t))
        return false;
    return true;
}
