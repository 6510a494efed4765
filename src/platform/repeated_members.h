#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orbika::platform {

// What a reading of a file of JSON tells, after the file and the place, of a member that it leaves out as a repeat.
inline constexpr std::string_view kRepeatedMember =
    "a member of this name is written before it; the first is read, and this one is left out";

// The names of one object's members as a reading meets them, which tells each that an earlier member has. The game
// writes each member of a record once, so a name written again is a stray copy, as one added to a file by hand (a
// `"Modules": []` after the crew's modules, a setting pasted twice): every reader of JSON, the records' and the
// platform's own files' alike, leaves it out, and the first stands, so that the stray costs that member at most, and
// nothing where the first is the one that the game wrote, where the last counted. `Name` is a `std::string_view` where
// the names outlive the object's reading, and a `std::string` where they do not.
template <class Name>
class MemberNames {
public:
    // Whether an earlier name is this one; where not, it is noted.
    bool Repeats(std::string_view name) {
        // Most objects are small: their names are compared among themselves, without a set to build.
        constexpr std::size_t kCompared = 8;
        if (_set.empty()) {
            for (const Name& earlier : _few) {
                if (earlier == name) return true;
            }
            if (_few.size() < kCompared) {
                _few.emplace_back(name);
                return false;
            }
            _set.insert(_few.begin(), _few.end());
        }
        return !_set.emplace(name).second;
    }

    // For the next object. The set is given back whole, not emptied: emptying clears every bucket that it has grown,
    // so that each small object after one of a hundred thousand members cost as much as that one, and a text of both
    // was read for seconds.
    void Clear() {
        _few.clear();
        if (!_set.empty()) std::unordered_set<Name>().swap(_set);
    }

    // The buckets that the next Clear goes over, for a test to hold that a wide object leaves none to those after it.
    std::size_t Buckets() const { return _set.bucket_count(); }

private:
    std::vector<Name> _few;
    std::unordered_set<Name> _set;
};

}  // namespace orbika::platform
