// libFuzzer target: the coast, light and danger circle readers on arbitrary
// bytes, at a regional and at a very deep zoom. Built by the fuzz build
// (fuzz/run.sh, Clang), which also runs it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/view/chart_view.h"
#include "chartfiles/additional_files.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/light_file.h"
#include "platform/data_files.h"
#include "platform/keyboard.h"

namespace {

namespace fs = std::filesystem;

const fs::path& data_folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("orika-chart-fuzz-" + std::to_string(::getpid()));
        for (const char* sub : {"COAST", "LIGHT", "ADDIT"}) fs::create_directories(d / sub);
        return d;
    }();
    return dir;
}

void write(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// Centre in DDD.MM and range in minutes: Yokohama, and a chart of half a millimetre near 0 N 0 E.
void use_view(bool deep) {
    chart_view.lon_center = deep ? 0.30f : 139.45f;
    chart_view.lat_center = deep ? 0.30f : 35.2f;
    chart_view.range = deep ? 0.00006f : 8.0f;
    setup_chart_view_first_half();
    setup_chart_view_second_half();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::set_data_directory(data_folder().string());
    platform::key_clear();
    use_view(data[0] & 1);
    ++data;
    --size;
    write(data_folder() / "COAST" / "F.CT3", data, size);
    write(data_folder() / "LIGHT" / "F.LT3", data, size);
    write(data_folder() / "ADDIT" / "F.DGP", data, size);
    draw_coast_file("COAST\\", "F.CT3");
    draw_light_file("F.LT3");
    load_danger_circle(0, "F.DGP", danger_lat, danger_lon, danger_radius);
    return 0;
}
