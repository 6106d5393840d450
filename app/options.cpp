/*
 * Turns the command line into a ProgramOptions, or into a message and no options at all.
 * parse_options walks the arguments once from left to right; parse_live_option is offered an
 * argument first, and what it does not know goes down the chain of names. Small helpers check the
 * form of a single value and return false when it is wrong, with the message written by them or by
 * their caller. Rules between options wait until the walk has ended, so they hold in whatever
 * order the options were given.
 */
#include "app/options.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/readable_text.h"

// The limits and defaults in this text are written by hand. A change to is_pin, to SERIAL_BAUDS,
// to parse_utc_offset or to a default has to be made here too, or the help and the parser
// disagree.
const char* usage_text() {
    return "Usage: orika [OPTION]...\n"
           "Chart plotter and track log for small craft: reads NMEA 0183 from a GPS\n"
           "receiver and shows the position on a chart of Japanese coastal waters.\n"
           "\n"
           "  --data DIR         data folder holding COAST, LIGHT, ADDIT and GPSLG\n"
           "                     (default: the current directory)\n"
           "  --charts DIR       a folder of charts, read-only: a file that the data\n"
           "                     folder lacks is read from there\n"
           "  --gps SOURCE       where the NMEA sentences come from (default /dev/ttyS0):\n"
           "                       /dev/ttyUSB0          a serial device, 4800 bit/s 8N1\n"
           "                       gpsd://HOST[:PORT]    a running gpsd (port 2947)\n"
           "                       tcp://HOST:PORT       NMEA over TCP (often port 10110)\n"
           "                       udp://[HOST]:PORT     NMEA datagrams\n"
           "                       file:PATH             a capture replayed at 4800 bit/s\n"
           "                       sim                   a simulated receiver (demonstration)\n"
           "  --gps-baud N       the serial device's bit rate: 4800 (default), 9600,\n"
           "                     19200, 38400, 57600 or 115200\n"
           "  --scale N          window size as a whole multiple of 640 x 480 (default: the\n"
           "                     largest that fits the screen)\n"
           "  --fullscreen       start full screen (Alt+Enter switches)\n"
           "  --headless         run without a window, driven by --script\n"
           "  --script FILE      the steps of a headless run (see README)\n"
           "  --clock TIME       headless: start the clock at YYYY-MM-DDTHH:MM:SS local time\n"
           "  --clock real       headless: use the real clock, so that waits take real time\n"
           "                     and a real receiver can be scripted\n"
           "  --export-gpx LOG [OUT.gpx]\n"
           "                     write a track log as a GPX 1.1 file and end; the log's\n"
           "                     times are local times, taken in this machine's time\n"
           "                     zone (TZ) unless --utc-offset gives another\n"
           "  --import-gpx FILE.gpx LOGNAME\n"
           "                     write the tracks of a GPX file as track logs in GPSLG\n"
           "                     (LOGNAME, or LOGNAME1, LOGNAME2, ... for several) and end;\n"
           "                     times become this machine's local time unless\n"
           "                     --utc-offset gives another\n"
           "  --utc-offset +HH:MM\n"
           "                     with --export-gpx, --import-gpx or --time gps: the logs'\n"
           "                     local time is this far ahead of UTC (-HH:MM behind),\n"
           "                     e.g. +09:00\n"
           "  --time gps         the track records and the recording's clock take the\n"
           "                     receiver's date and time once it has given them (for a\n"
           "                     computer without a clock or network); --time machine,\n"
           "                     the default, this machine's clock\n"
           "  --route NAME       follow the route NAME of the ROUTE folder from the start\n"
           "  --arrival NM       a waypoint is reached within NM nautical miles (default 0.1)\n"
           "  --nmea-out TARGET  while a route is followed, send RMB, APB and XTE there:\n"
           "                       /dev/ttyUSB1          a serial device, 4800 bit/s 8N1\n"
           "                       tcp://:10110          readers that connect to orika\n"
           "                       udp://HOST:10110      datagrams to one address\n"
           "  --nmea-out-baud N  the serial device's bit rate (default 4800)\n"
           "  --decode FILE      print what orika reads from a capture (AIS messages and\n"
           "                     RMC fixes) as gpsd JSON, one object a line, and end\n"
           "  --classic          the screens as they always were: no own ship, AIS,\n"
           "                     alarms or anchor watch on the recording screen, no\n"
           "                     saved or followed routes\n"
           "  --ais SOURCE       a second receiver for AIS (!AIVDM), the forms of --gps\n"
           "                     but sim; AIS in the --gps stream is read as well\n"
           "  --ais-baud N       --ais's serial bit rate, as --gps-baud (AIS: often 38400)\n"
           "  --cpa NM           a target passing closer than this (default 0.5) ...\n"
           "  --tcpa MIN         ... within this many minutes (default 12) is dangerous\n"
           "  --anchor-grace S   seconds outside the anchor circle before the alarm\n"
           "                     (default 30)\n"
           "  --keel M           the instrument panel's depth below the keel: the keel\n"
           "                     lies M metres below the echo sounder's transducer\n"
           "  --palette P        the screen's colours: day (default), dusk, night, or auto\n"
           "                     (dusk and night as the sun sets where the ship is)\n"
           "  --serve [HOST:]PORT\n"
           "                     serve the helm page (http://HOST:PORT/) and a Signal K\n"
           "                     stream on that address of this machine or interface\n"
           "                     (every address without HOST), e.g. 192.168.1.20:8080 or\n"
           "                     wlan0:8080 on the boat's Wi-Fi\n"
           "  --serve-pin NNNN   the PIN (4 to 12 digits) a page must give before it may\n"
           "                     acknowledge alarms or drop and weigh the anchor\n"
           "  --help             show this help and end\n"
           "  --version          show the version and end\n"
           "\n"
           "In the window F12 saves a screenshot as a PNG file in your pictures folder:\n"
           "the one XDG_PICTURES_DIR names in ~/.config/user-dirs.dirs (as xdg-user-dir\n"
           "PICTURES says), else ~/Pictures, made when missing.\n"
           "F5 switches the colours: day, dusk, night.\n";
}

namespace {

// Takes the argument after argv[i] as the value and leaves i on it, so that the caller's loop goes
// on behind it. The value is not looked at: one that begins with a dash is taken too, which
// --utc-offset -03:30 depends on.
bool take_value(int argc, const char* const* argv, int& i, std::string& value, std::string& error) {
    if (i + 1 >= argc) {
        // i has not moved yet, so argv[i] is still the option's own name. --import-gpx, which
        // takes two values, has to replace this message for its second one.
        error = std::string("option ") + argv[i] + " needs a value";
        return false;
    }
    value = argv[++i];
    return true;
}

// "+HH:MM" or "-HH:MM", from -12:00 to +14:00, as minutes east of UTC.
bool parse_utc_offset(const std::string& text, int& minutes) {
    // The length is tested first, because the tests after it read fixed positions. "+9:00" has
    // five characters and is refused; the hour needs both digits.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return false;
    for (int i : {1, 2, 4, 5})
        if (text[size_t(i)] < '0' || text[size_t(i)] > '9') return false;
    int hours = (text[1] - '0') * 10 + (text[2] - '0');
    int mins = (text[4] - '0') * 10 + (text[5] - '0');
    if (mins > 59) return false;
    // The sign applies to hours and minutes together: "-03:30" is -(3 * 60 + 30) = -210, not -180
    // + 30.
    minutes = (text[0] == '-' ? -1 : 1) * (hours * 60 + mins);
    // The limits count the minutes too: "+14:00" is 840 and passes, "+14:30" is 870 and does not.
    // minutes is already written by then, so a caller may use it only on true.
    return minutes >= -12 * 60 && minutes <= 14 * 60;
}

// A number from low to high, or a message.
bool take_number(const std::string& option, const std::string& value, double low, double high, double& number,
                 std::string& error) {
    char* end = nullptr;
    number = std::strtod(value.c_str(), &end);
    // strtod stops at the first character it cannot use, so "0.5nm" leaves end on the n and is
    // refused. The range test is written as a negation because "nan" is a number to strtod, and
    // comparisons with it are false; number < low || number > high would let it through.
    if (value.empty() || *end || !(number >= low && number <= high)) {
        // The limits are printed as whole numbers, so a limit with a fraction would be shown cut
        // off. Those passed in this file are whole.
        error = option + " takes a number from " + std::to_string(int(low)) + " to " + std::to_string(int(high)) +
                ", not " + platform::quoted(value);
        return false;
    }
    return true;
}

// "[HOST:]PORT": HOST a numeric address ("[::1]" for IPv6), localhost or an
// interface's name (wlan0); PORT 0 to 65535, 0 for one the system picks.
bool parse_serve_address(const std::string& text, ProgramOptions& o) {
    // The last colon parts host and port, as an IPv6 host has colons of its own. Without a colon
    // the whole text is the port: "8080" gives an empty host, which stands for every address.
    size_t colon = text.rfind(':');
    std::string port = colon == std::string::npos ? text : text.substr(colon + 1);
    std::string host = colon == std::string::npos ? "" : text.substr(0, colon);
    // The brackets serve only to part an IPv6 address from its port and are not stored. "[]:8080"
    // leaves an empty host here, which the last test refuses.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    else if (host.find(':') != std::string::npos) return false; // IPv6 needs its brackets
    // Digits only, and five at most: this keeps out signs and spaces, which atoi would accept, and
    // holds the number to 99999, which fits an int.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    o.serve_port = std::atoi(port.c_str());
    o.serve_host = host;
    o.serve = true;
    // Refuses 65536 to 99999, and ":8080", where a colon promises a host that is not there. The
    // options are already written at this point; on false the caller gives up the whole set.
    return o.serve_port <= 65535 && (colon == std::string::npos || !host.empty());
}

// Digits are compared as text and not converted, so leading zeros count: "0042" is a PIN of four
// digits and differs from "00042".
bool is_pin(const std::string& text) {
    return text.size() >= 4 && text.size() <= 12 && text.find_first_not_of("0123456789") == std::string::npos;
}

// One of the serial bit rates, or a message.
bool take_serial_baud(const std::string& option, const std::string& value, std::optional<long>& baud,
                      std::string& error) {
    // Collects the rates already tried, so that the list is complete for the message just when
    // none has matched.
    std::string rates;
    for (long b : SERIAL_BAUDS) {
        // Compared as text, so the value must be written exactly as the rate is: "04800" and
        // "4800.0" are refused. baud is set only on a match.
        if (value == std::to_string(b)) {
            baud = b;
            return true;
        }
        // Nothing goes before the first rate, " or " before the last and a comma before the
        // others, as in "4800, 9600 or 19200" for a list of three.
        rates += (rates.empty() ? "" : b == SERIAL_BAUDS[std::size(SERIAL_BAUDS) - 1] ? " or " : ", ") + std::to_string(b);
    }
    error = option + " takes a bit rate of " + rates + ", not '" + value + "'";
    return false;
}

// "day", "dusk", "night" or "auto".
bool parse_palette(const std::string& value, ProgramOptions& o) {
    // Set on both outcomes, so that a later --palette night undoes an earlier --palette auto.
    o.palette_by_sun = value == "auto";
    if (o.palette_by_sun) return true;
    for (auto p : {platform::ScreenPalette::day, platform::ScreenPalette::dusk, platform::ScreenPalette::night}) {
        if (value != platform::palette_name(p)) continue;
        o.palette = p;
        return true;
    }
    return false;
}

// Metres from the transducer down to the keel; a boat deeper than this has no small-craft sounder.
constexpr double MAX_KEEL_M = 20;

// The live navigation's options: 1 taken, 0 not one of them, -1 wrong.
int parse_live_option(int argc, const char* const* argv, int& i, ProgramOptions& o, std::string& error) {
    // A copy of the name is kept because take_value moves i on to the value, while the name is
    // still needed to choose the field and for the message.
    std::string arg = argv[i];
    if (arg == "--classic") {
        o.classic = true;
        return 1;
    }
    // Returns before a value is taken, so that i is unchanged and parse_options can try the
    // argument against its own names. A new option with a value must be added to this test as well
    // as to the chain below.
    if (arg != "--ais" && arg != "--cpa" && arg != "--tcpa" && arg != "--anchor-grace" && arg != "--keel") return 0;
    std::string value;
    if (!take_value(argc, argv, i, value, error)) return -1;
    double n = 0;
    // When take_number refuses a value, its branch is false and the chain runs on; no other name
    // matches, so the last branch is reached, finds the message and returns -1. A whole number of
    // seconds is kept for --anchor-grace: 2.5 becomes 2.
    if (arg == "--ais") o.ais = value;
    else if (arg == "--cpa" && take_number(arg, value, 0, 100, n, error)) o.cpa_nm = float(n);
    else if (arg == "--tcpa" && take_number(arg, value, 0, 1440, n, error)) o.tcpa_min = float(n);
    else if (arg == "--anchor-grace" && take_number(arg, value, 0, 86400, n, error)) o.anchor_grace_s = int(n);
    else if (arg == "--keel" && take_number(arg, value, 0, MAX_KEEL_M, n, error)) o.keel_m = float(n);
    else if (!error.empty()) return -1;
    return 1;
}

} // namespace

// Gives nothing and a message in error at the first mistake found; what was read up to then is
// dropped. The files and devices named are not opened here, and the time of --clock is checked by
// main.
std::optional<ProgramOptions> parse_options(int argc, const char* const* argv, std::string& error) {
    ProgramOptions o;
    // These remember that an option was given, which its value cannot show: --arrival 0.1 equals
    // the default, yet it must still be refused with --classic.
    bool scale_given = false, fullscreen_given = false, baud_given = false, arrival_given = false;
    bool palette_given = false, time_given = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        // 1 means that the option and its value are dealt with, -1 that error holds a message;
        // only 0 lets the argument go on to the names below.
        if (int live = parse_live_option(argc, argv, i, o, error)) {
            if (live < 0) return std::nullopt;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = fullscreen_given = true;
        } else if (arg == "--data") {
            if (!take_value(argc, argv, i, o.data_dir, error)) return std::nullopt;
        } else if (arg == "--charts") {
            if (!take_value(argc, argv, i, o.chart_dir, error)) return std::nullopt;
        } else if (arg == "--script") {
            if (!take_value(argc, argv, i, o.script, error)) return std::nullopt;
        } else if (arg == "--clock") {
            if (!take_value(argc, argv, i, o.clock, error)) return std::nullopt;
        } else if (arg == "--gps") {
            if (!take_value(argc, argv, i, o.gps, error)) return std::nullopt;
        } else if (arg == "--gps-baud" || arg == "--ais-baud") {
            // The two options share their check and differ in the field that the chosen reference
            // points to. take_value runs first, as the check needs its value.
            if (!take_value(argc, argv, i, value, error) ||
                !take_serial_baud(arg, value, arg == "--gps-baud" ? o.gps_baud : o.ais_baud, error))
                return std::nullopt;
        } else if (arg == "--scale") {
            if (!take_value(argc, argv, i, value, error)) return std::nullopt;
            char* end = nullptr;
            long n = std::strtol(value.c_str(), &end, 10);
            // *end catches what strtol left unread, as in "2x" or "1.5". A number too large for a
            // long comes back as the largest long, which the upper limit refuses.
            if (value.empty() || *end || n < 1 || n > 8) {
                error = "--scale takes a whole number from 1 to 8, not " + platform::quoted(value);
                return std::nullopt;
            }
            o.scale = int(n);
            scale_given = true;
        } else if (arg == "--route") {
            if (!take_value(argc, argv, i, o.route, error)) return std::nullopt;
        } else if (arg == "--nmea-out") {
            if (!take_value(argc, argv, i, o.nmea_out, error)) return std::nullopt;
        } else if (arg == "--arrival") {
            if (!take_value(argc, argv, i, value, error)) return std::nullopt;
            arrival_given = true;
            // 0: a waypoint is reached only when its line square to the leg is passed.
            double radius = 0;
            if (!take_number(arg, value, 0, 10, radius, error)) return std::nullopt;
            o.arrival_radius_nm = float(radius);
        } else if (arg == "--nmea-out-baud") {
            if (!take_value(argc, argv, i, value, error)) return std::nullopt;
            char* end = nullptr;
            o.nmea_out_baud = std::strtol(value.c_str(), &end, 10);
            // Unlike --gps-baud and --ais-baud, this is not held to the list of rates: the test is
            // for a whole number above 0.
            if (value.empty() || *end || o.nmea_out_baud <= 0) {
                error = "--nmea-out-baud takes a bit rate such as 4800 or 38400, not " + platform::quoted(value);
                return std::nullopt;
            }
            baud_given = true;
        } else if (arg == "--palette") {
            if (!take_value(argc, argv, i, value, error)) return std::nullopt;
            if (!parse_palette(value, o)) {
                error = "--palette takes day, dusk, night or auto, not '" + value + "'";
                return std::nullopt;
            }
            palette_given = true;
        } else if (arg == "--serve") {
            if (!take_value(argc, argv, i, value, error)) return std::nullopt;
            if (!parse_serve_address(value, o)) {
                error = "--serve takes [HOST:]PORT, such as 8080 or 192.168.1.20:8080, not '" + value + "'";
                return std::nullopt;
            }
        } else if (arg == "--serve-pin") {
            // The PIN is never repeated in a message.
            if (!take_value(argc, argv, i, value, error)) return std::nullopt;
            if (!is_pin(value)) {
                error = "--serve-pin takes a PIN of 4 to 12 digits";
                return std::nullopt;
            }
            o.serve_pin = value;
        } else if (arg == "--decode") {
            if (!take_value(argc, argv, i, o.decode_file, error)) return std::nullopt;
        } else if (arg == "--export-gpx") {
            if (!take_value(argc, argv, i, o.export_gpx_log, error)) return std::nullopt;
            // OUT.gpx may be left out, so the next argument is taken only if it does not begin
            // with two dashes. In "--export-gpx LOG --utc-offset +09:00" the output name stays
            // empty and --utc-offset is read as an option.
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.export_gpx_out = argv[++i];
        } else if (arg == "--import-gpx") {
            if (!take_value(argc, argv, i, o.import_gpx_file, error)) return std::nullopt;
            if (!take_value(argc, argv, i, o.import_gpx_log, error)) {
                // After the first value i stands on the GPX file, so take_value's own message
                // would call that file the option. It is replaced by one that names both values.
                error = "--import-gpx needs the GPX file and the name of the new log";
                return std::nullopt;
            }
        } else if (arg == "--time") {
            if (!take_value(argc, argv, i, value, error)) return std::nullopt;
            if (value != "gps" && value != "machine") {
                error = "--time takes gps or machine, not " + platform::quoted(value);
                return std::nullopt;
            }
            o.time_from_gps = value == "gps";
            // Kept apart from the choice itself, because --time machine asks for the default and
            // is still refused with --classic.
            time_given = true;
        } else if (arg == "--utc-offset") {
            if (!take_value(argc, argv, i, value, error)) return std::nullopt;
            int minutes = 0;
            if (!parse_utc_offset(value, minutes)) {
                error = "--utc-offset takes +HH:MM or -HH:MM from -12:00 to +14:00, not " + platform::quoted(value);
                return std::nullopt;
            }
            o.utc_offset_minutes = minutes;
        } else {
            error = "unknown option " + platform::quoted(arg);
            return std::nullopt;
        }
    }
    // Help and version pass over the rules between options, so --help --headless works without a
    // script. A mistake in a single argument has already ended the walk, even if --help came
    // before it.
    if (o.help || o.version) return o;
    // The offset is refused where nothing would use it, for example with --decode alone, rather
    // than dropped without a word.
    if (o.utc_offset_minutes && o.export_gpx_log.empty() && o.import_gpx_file.empty() && !o.time_from_gps) {
        error = "--utc-offset is for --export-gpx, --import-gpx and --time gps: the zone of the logs' times";
        return std::nullopt;
    }
    // The route and the target show by their text that they were given; the arrival radius has a
    // default and needs its flag.
    if (o.classic && (!o.route.empty() || !o.nmea_out.empty() || arrival_given)) {
        error = "--route, --arrival and --nmea-out are additions, which --classic turns off";
        return std::nullopt;
    }
    if (o.classic && o.serve) {
        error = "--serve is an addition, which --classic turns off";
        return std::nullopt;
    }
    // A PIN alone would suggest that a page is served. The reverse is allowed: --serve without a
    // PIN gives a page that can only look.
    if (!o.serve_pin.empty() && !o.serve) {
        error = "--serve-pin is the PIN of --serve's page";
        return std::nullopt;
    }
    if (o.classic && o.keel_m) {
        error = "--keel is for the instrument panel, an addition, which --classic turns off";
        return std::nullopt;
    }
    if (o.classic && time_given) {
        error = "--time is an addition, which --classic turns off (the machine's clock only)";
        return std::nullopt;
    }
    if (o.classic && palette_given) {
        error = "--palette is an addition, which --classic turns off (the day colours only)";
        return std::nullopt;
    }
    if (o.ais_baud && o.ais.empty()) {
        error = "--ais-baud is the bit rate of --ais's serial device";
        return std::nullopt;
    }
    // The flag is tested, not the rate, since the rate has a default of 4800 even when the option
    // is absent.
    if (baud_given && o.nmea_out.empty()) {
        error = "--nmea-out-baud is the bit rate of --nmea-out's serial device";
        return std::nullopt;
    }
    // This rule and the next make --headless and --script a pair: either one without the other is
    // refused.
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE: without a window the script is the user";
        return std::nullopt;
    }
    if (!o.headless && !o.script.empty()) {
        error = "--script runs only with --headless";
        return std::nullopt;
    }
    // Holds for --clock real as well, so main can set the display's headless clock or start the
    // fake one without asking whether there is a window.
    if (!o.clock.empty() && !o.headless) {
        error = "--clock is for headless runs; the window uses the real clock";
        return std::nullopt;
    }
    // The flags are needed for --scale 1 too: whatever size was asked for, there is no window to
    // give it to.
    if (o.headless && (scale_given || fullscreen_given)) {
        error = "--scale and --fullscreen are for the window, not for --headless";
        return std::nullopt;
    }
    return o;
}
