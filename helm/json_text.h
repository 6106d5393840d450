#pragma once
// JSON as sent: compact, and any byte that is no UTF-8 (a name from a file or a
// receiver) replaced rather than thrown on.
#include <nlohmann/json.hpp>
#include <string>

namespace helm {

inline std::string json_text(const nlohmann::json& message) {
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace helm
