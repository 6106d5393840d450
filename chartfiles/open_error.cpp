#include "chartfiles/open_error.h"

#include <cstdio>
#include <string>

#include "platform/data_files.h"
#include "platform/program_end.h"
#include "platform/readable_text.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

void fatal_file_open_error(const char* dos_path, bool text_mode, bool clear_screen) {
    platform::print_to_terminal("cannot open the input file " + platform::cp932_to_utf8(dos_path) + " (" +
                                platform::last_open_error() + ")");
    put_text(sjis("\n入力ファイルをオープンすることができません\n"));
    // The name too, for a user who has no terminal to read.
    print_text("%s\n", platform::console_readable(dos_path).c_str());
    // Closing the window instead of pressing a key must not hide the failure.
    platform::set_close_status(1);
    wait_key();
    if (text_mode) set_video_mode(3);
    if (clear_screen) put_text("\x1b[2J");
    platform::end_program(1);
}
