/*
 * Gives each input to the HTTP date reader and requires that a date it accepts falls from 1970
 * through the end of 9999.
 */
#include "fuzz/fuzz_target.h"
#include "platform/clock.h"
#include "platform/network/http_client.h"

// The "Date" header of any answer sets the game's idea of the time.
namespace orbika::fuzz {

void FuzzOne(std::string_view bytes) {
    // ReadHttpDate takes a C string, so the input is cut at its first NUL; without one, find
    // returns npos and substr keeps it all.
    const std::string header(bytes.substr(0, bytes.find('\0')));
    const std::optional<int64_t> ticks = platform::ReadHttpDate(header.c_str());
    if (!ticks) return;
    constexpr int64_t kEndOfYear9999 = platform::kUnixEpochTicks + 253'402'300'800 * platform::kTicksPerSecond;
    Require(*ticks >= platform::kUnixEpochTicks && *ticks < kEndOfYear9999, "the date lies between 1970 and 9999");
}

std::vector<std::string> Seeds() {
    return {"Sun, 07 Jan 2030 12:00:00 GMT", "Sunday, 07-Jan-30 12:00:00 GMT", "Sun Jan  7 12:00:00 2030",
            "Thu, 01 Jan 1970 00:00:00 GMT", "Fri, 31 Dec 9999 23:59:59 GMT",  "Mon, 29 Feb 2032 25:61:61 GMT"};
}

}  // namespace orbika::fuzz
