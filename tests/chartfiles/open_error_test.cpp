/*
 * Makes the coast, light and danger circle readers fail to open their file and checks how the
 * program ends. Each attempt runs in a child process under EXPECT_EXIT, which matches the exit
 * status and the text on stderr, so keys queued there do not reach the next case. A key is queued
 * before most of the opens because the program waits for one after its message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "chart_files_fixture.h"
#include "chartfiles/additional_files.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/light_file.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/program_end.h"
#include "platform/text_encoding.h"

namespace {

using FileOpenFailure = ChartFilesTest;

// At the end the screen's text goes to the terminal, so that the test sees what the user saw.
void report_screen_at_end() {
    // Has to be registered before the failing open, which does not return. The rows are joined
    // without line breaks and turned into UTF-8, so that one pattern can match the message and the
    // file name even across a row's end.
    platform::at_program_end([] {
        std::string text;
        for (int r = 0; r < platform::TEXT_ROWS; ++r) text += platform::cp932_to_utf8(platform::console_grid_row(r));
        std::fprintf(stderr, "screen:[%s] close status %d\n", text.c_str(), platform::close_status());
    });
}

TEST_F(FileOpenFailure, EndsWithStatus1AfterAKeyWithTheMessage) {
    const std::string message = "入力ファイルをオープンすることができません";
    struct Case {
        const char* what;
        void (*open)(ChartFilesTest& test);
        std::string terminal; // the line naming the file, as a pattern
        bool message_stays;   // all but the danger circle's error switch to text mode, which clears the screen
    };
    const Case cases[] = {
        {"coast", [](ChartFilesTest& t) { t.draw_coast_file("COAST\\", "NONE.CT3"); }, "COAST\\\\NONE\\.CT3", false},
        {"line file", [](ChartFilesTest& t) { t.draw_coast_file("ADDIT\\", "GONE.CT3"); }, "ADDIT\\\\GONE\\.CT3",
         false},
        {"light", [](ChartFilesTest& t) { t.draw_light_file("NONE.LT3"); }, "LIGHT\\\\NONE\\.LT3", false},
        {"danger circle",
         [](ChartFilesTest& t) {
             chartfiles::DangerTable table;
             load_danger_circle(t.chart_view, 0, "GONE.DGP", table);
         },
         "ADDIT\\\\GONE\\.DGP", true},
    };
    for (const Case& c : cases) {
        // Where the screen is cleared only blanks may be left, so the Japanese message itself is
        // matched just for the danger circle; the other cases rely on the line on stderr.
        std::string screen = c.message_stays ? "screen:\\[.*" + message + " *" + c.terminal + ".*\\]"
                                             : std::string("screen:\\[ *\\]");
        // The error line must come before the screen report, and the close status must agree with
        // the exit code.
        std::string expected =
            "orika: cannot open the input file " + c.terminal + " \\(.*No such file.*\\)\n" + screen + " close status 1";
        EXPECT_EXIT(
            {
                report_screen_at_end();
                platform::key_push('x');
                c.open(*this);
            },
            ::testing::ExitedWithCode(1), expected)
            << c.what;
    }
}

// What a data folder can hold in place of a chart file: none of it may hang the
// program (each run ends within ten seconds or is killed) or be read.
TEST_F(FileOpenFailure, FifosDevicesAndLinksOutGetTheOpenError) {
    struct Kind {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const char* reason;
    };
    // Opening a FIFO for reading blocks until a writer comes, and /dev/zero never ends, so either
    // could hang a reader. /etc/passwd would read like any text file; there the expected reason is
    // the link itself.
    const Kind kinds[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
        {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a symbolic link"},
        {"a link to /etc/passwd",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/etc/passwd", p); }, "is a symbolic link"},
    };
    struct Reader {
        const char* file; // below the data folder
        void (*open)(ChartFilesTest& test);
        const char* shown; // the DOS name as a pattern
    };
    const Reader readers[] = {
        {"COAST/BAD.CT3", [](ChartFilesTest& t) { t.draw_coast_file("COAST\\", "BAD.CT3"); }, "COAST\\\\BAD\\.CT3"},
        {"ADDIT/BAD.CT3", [](ChartFilesTest& t) { t.draw_coast_file("ADDIT\\", "BAD.CT3"); }, "ADDIT\\\\BAD\\.CT3"},
        {"ADDIT/BAD.DGP",
         [](ChartFilesTest& t) {
             chartfiles::DangerTable table;
             load_danger_circle(t.chart_view, 0, "BAD.DGP", table);
         },
         "ADDIT\\\\BAD\\.DGP"},
    };
    for (const Kind& k : kinds) {
        for (const Reader& r : readers) {
            SCOPED_TRACE(std::string(k.what) + " as " + r.file);
            std::filesystem::path place = workspace_.data() / r.file;
            // mkfifo and create_symlink fail if the name is taken. On a link, remove deletes the
            // link and not its target.
            std::filesystem::remove(place);
            k.make(place);
            // A hanging child is ended by SIGALRM, which ExitedWithCode(1) does not accept, so a
            // hang shows up as a failure. The pattern wants the DOS name first, then a path ending
            // in the file's name with the reason.
            EXPECT_EXIT(
                {
                    ::alarm(10);
                    platform::key_push('x');
                    r.open(*this);
                },
                ::testing::ExitedWithCode(1),
                std::string("cannot open the input file ") + r.shown + " \\(.*BAD\\.(CT3|DGP): " + k.reason + ".*\\)");
            std::filesystem::remove(place);
        }
    }
}

TEST_F(FileOpenFailure, ClosingInsteadOfAKeyStillEndsWithStatus1) {
    // No key is pushed in this child, so the wait has to end by the headless backend closing.
    EXPECT_EXIT(
        {
            std::string error;
            platform::set_backend(platform::make_headless_backend("", "test", error));
            draw_coast_file("COAST\\", "NONE.CT3");
        },
        ::testing::ExitedWithCode(1), "cannot open the input file");
}

TEST_F(FileOpenFailure, NameThatLeavesTheDataFolderIsNotOpened) {
    // The file exists and holds two drawable points, so the refusal must come from the name; the
    // pattern asks for that reason and not for a missing file.
    write("SECRET.CT3", "35.20,139.45\n35.25,139.50\n");
    EXPECT_EXIT(
        {
            platform::key_push('x');
            draw_coast_file("ADDIT\\", "..\\SECRET.CT3");
        },
        ::testing::ExitedWithCode(1), "cannot open the input file ADDIT.*outside the data directory");
}

} // namespace
