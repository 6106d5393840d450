/*
 * Keeps routes as GPX files in the ROUTE folder and finds them again by name. Saving makes the
 * folder, refuses a name already taken and hands the GPX text to an atomic create; loading reads
 * the whole file and takes its first route. Both saving and finding compare names through the same
 * case-blind folder search, so they agree on what counts as the same name.
 */
#include "planner/route_files.h"

#include <cctype>
#include <vector>

#include "platform/data_files.h"
#include "platform/host_files.h"
#include "route/gpx_reader.h"
#include "route/gpx_route_writer.h"

namespace {

constexpr const char* EXTENSION = ".gpx";

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, hence the casts for bytes above 127.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The name without a last ".gpx" in any case.
std::string shown_name(const std::string& file) {
    size_t n = std::char_traits<char>::length(EXTENSION);
    // The size must exceed the ending, so a file called just ".gpx" keeps its name instead of
    // showing as an empty row.
    if (file.size() > n && same_ignoring_case(file.substr(file.size() - n), EXTENSION)) return file.substr(0, file.size() - n);
    return file;
}

// ROUTE's file of that name in any case (names are case-blind here), or empty.
std::string file_in_route_folder(const std::string& name) {
    for (const std::string& file : platform::list_directory(ROUTE_FOLDER))
        if (same_ignoring_case(file, name)) return file;
    return {};
}

} // namespace

std::string route_file_name(const std::string& name) { return name + EXTENSION; }

bool save_route(const Route& route, const std::string& name, std::string& error) {
    if (!platform::make_data_folder(ROUTE_FOLDER, error)) return false;
    std::string file = route_file_name(name);
    // Looked up in any case, so "Trip.GPX" already in the folder blocks saving "trip".
    if (!file_in_route_folder(file).empty()) {
        error = file + " exists already";
        return false;
    }
    std::string path = platform::host_path(std::string(ROUTE_FOLDER) + "\\" + file);
    if (path.empty()) {
        error = "the ROUTE folder cannot be reached";
        return false;
    }
    return platform::create_host_file_atomically(path, gpx_from_route(route), -1, error);
}

bool load_route(const std::string& file_name, Route& route, std::string& error) {
    std::string text;
    if (!platform::read_whole_file(std::string(ROUTE_FOLDER) + "\\" + file_name, MAX_ROUTE_FILE_BYTES, text)) {
        error = platform::last_open_error();
        return false;
    }
    // Parsed into a local list so that a failed read leaves the caller's route as it was. front()
    // relies on the reader returning true only with at least one route.
    std::vector<Route> routes;
    if (!read_gpx_routes(text, routes, error)) return false;
    route = routes.front();
    return true;
}

int list_route_files(LogFileList& files, LogFileList& shown) {
    int n = list_folder_files(files, ROUTE_FOLDER);
    shown.names.clear();
    // Same order and length as files.names, so an index picked from the shown list also selects
    // the real file.
    for (const std::string& file : files.names) shown.names.push_back(shown_name(file));
    return n;
}

std::string find_route_file(const std::string& name) {
    // The name with the ending added wins. "trip.gpx" is first sought as "trip.gpx.gpx" and then
    // as typed.
    std::string file = file_in_route_folder(route_file_name(name));
    return file.empty() ? file_in_route_folder(name) : file;
}
