/*
 * Non-negative numbers get a blank where negatives have their sign.
 */
#include "NumberText.h"

namespace orvanta {

std::string numberWithLeadingBlank(std::int64_t number) {
    const std::string digits = std::to_string(number);
    return number < 0 ? digits : " " + digits;
}

}  // namespace orvanta
