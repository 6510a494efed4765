/*
 * Records boot commands in the order they are added and looks them up by index.
 */
#include "framework/boot/boot_manifest.h"

namespace orbika::framework {

BootSequenceManifest& BootSequenceManifest::Add(CommandType command) {
    _current.CommandList.push_back(command);
    CommandList.push_back(command);
    return *this;
}

BootSequenceManifest& BootSequenceManifest::Add(const IInstaller& installer) {
    _current = {&installer};
    return *this;
}

// With 2 commands, indexes -1 and 2 give false and an empty command, which LogBootSequenceCommand
// uses to recognise both ends of the boot.
bool BootSequenceManifest::TryGetCommandType(int index, CommandType& command) const {
    command = index >= 0 && index < Count() ? CommandList[index] : CommandType();
    return static_cast<bool>(command);
}

}  // namespace orbika::framework
