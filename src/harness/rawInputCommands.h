#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/inputEvent.h"

namespace kw {

// The script commands for raw device input, as `--record` writes them:
//   rawkey NAME down|up|repeat, pad N BUTTON down|up, axis N AXIS VALUE, unplug N,
//   pointer ID down|move|up PX PY, releaseall.
// `fields` is a whole line (frame, command, arguments). Returns the event the line queues, or
// none for any other command; throws scriptError, its message starting with `where`, for a
// raw-input line that is wrong.
std::optional<inputEvent> parseRawInput(const std::vector<std::string_view>& fields,
                                        const std::string& where);

}  // namespace kw
