#pragma once

#include <string>
#include <vector>

namespace orbika::platform {
class Host;
}

// What the two analytics networks have been given since the game started.
namespace orbika::driver {

// Whether either got the event, with each of the parameters, which are written KEY=VALUE. An empty name is any event.
bool WasSent(platform::Host& host, const std::string& name, const std::vector<std::string>& parameters);
// Whether both got these, in this order, whatever came between them.
bool WereSentInOrder(platform::Host& host, const std::vector<std::string>& names);
std::string DescribeEvents(platform::Host& host);
// What the outside services have written to journal/ of the data folder, in this run and the earlier ones: the first
// line of each of their files. Empty when they have written nothing.
std::vector<std::string> DescribeJournal(platform::Host& host);

}  // namespace orbika::driver
