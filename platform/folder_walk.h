#pragma once
// Internal to the platform: a DOS name ("COAST\KANTOH.CT3") followed below a
// root folder one part at a time. Each part is found whatever its case and
// opened without following a symbolic link, so nothing outside the root can be
// reached, whatever the folder holds.
#include <string>
#include <string_view>

#include "platform/regular_file.h"

namespace platform {

// The folder that holds a name's last part, open, and that part as given.
struct PlaceBelow {
    UniqueFd folder;
    std::string name;
    std::string host_path; // the root and the parts joined with "/", for messages
};

enum class WalkOutcome {
    reached, // the folder of the last part is open
    missing, // a folder on the way does not exist
    refused, // the name leads outside, or a part on the way is a link or not a folder
};

// Opens the folders of dos_path below root. A name with "." or ".." as a part,
// a "/" or a NUL is refused. On anything but reached, reason says why.
WalkOutcome walk_below(const std::string& root, std::string_view dos_path, PlaceBelow& place, std::string& reason);

// The place's last part as its folder spells it, when it is there in another
// case; place.name and place.host_path take that spelling. False when the
// folder holds no such entry in any case.
bool respell_in_folder(PlaceBelow& place);

// The folder a DOS name (all of whose parts are folders) leads to, below root.
UniqueFd open_folder_below(const std::string& root, std::string_view dos_dir, std::string& reason);

} // namespace platform
