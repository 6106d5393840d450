/*
 * Plays a GPS receiver that circles the chart's centre at a steady speed. make_burst builds one
 * second's GGA and RMC sentences as a single text, and take_due hands it out at the pace of a 4800
 * bit/s line, building the next once the text is used up and a new second has come.
 * next_line_end_ms works out from the same second_ and handed_ when a line will be complete.
 */
#include "gps/simulated_receiver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "navmath/nmea_checksum.h"

namespace {

constexpr int64_t BYTES_PER_SECOND = 480; // 4800 bit/s
constexpr double SPEED_KT = 6.0;
constexpr double MAX_RADIUS_NM = 5.0;
constexpr double PI = 3.14159265358979323846;

// Rounds down for negative values too: floor_div(-1, 86400) is -1, so the last second before 1970
// falls on the day before, at second 86399.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct UtcDate {
    int year, month, day;
};

// The civil date of a day count since 1970-01-01 (proleptic Gregorian).
UtcDate date_of_day(int64_t days) {
    // Counts from 1 March of year 0, so that a leap day ends its year. Day 0 becomes 719468: era
    // 4, doe 135080, yoe 369, doy 306, mp 10, which is 1 January of 369 + 1600 + 1 = 1970.
    days += 719468;
    int64_t era = floor_div(days, 146097);
    int64_t doe = days - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int day = int(doy - (153 * mp + 2) / 5 + 1);
    int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2)), month, day};
}

// ddmm.mmmm or dddmm.mmmm with its hemisphere, rounded to a ten-thousandth of a minute.
std::string dm_field(double degrees, int degree_digits, char positive, char negative) {
    // Rounding before the split carries 59.99999 minutes into the next degree instead of printing
    // 60.0000. 35.5 gives 21300000 units, printed as 3530.0000,N.
    long long units = std::llround(std::fabs(degrees) * 600000.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld%02lld.%04lld,%c", degree_digits, units / 600000, units / 10000 % 60,
                  units % 10000, degrees < 0 ? negative : positive);
    return buf;
}

std::string sentence(const std::string& body) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", nmea_checksum(body.data(), body.data() + body.size()));
    return "$" + body + tail;
}

class SimulatedReceiver final : public platform::PacedStream {
public:
    SimulatedReceiver(int64_t start_ms, const chartview::ChartView& chart)
        : lat_centre_(chart.lat_center), lon_centre_(chart.lon_center) {
        double range_nm = double(chart.range) * 60.0;
        // A range of 0.2 gives a radius of 4, a range of 1 is held to 5. The lower bound keeps
        // make_burst from dividing by zero.
        radius_nm_ = std::clamp(range_nm / 3.0, 0.1, MAX_RADIUS_NM);
        // Starts on a whole second: from 1500 ms the first burst belongs to second 2, and nothing
        // is due before it.
        second_ = floor_div(start_ms + 999, 1000);
        make_burst();
    }

    size_t take_due(int64_t now_ms, uint8_t* out, size_t max) override {
        size_t total = 0;
        while (total < max) {
            if (handed_ == burst_.size()) {
                if (now_ms < (second_ + 1) * 1000) break;
                // A receiver held back does not catch up: it reports the present second.
                second_ = std::max(second_ + 1, floor_div(now_ms, 1000));
                make_burst();
            }
            int64_t elapsed = now_ms - second_ * 1000;
            // 100 ms into the second, 48 bytes are due. If the clock steps back, due falls below
            // handed_ and nothing is sent twice.
            size_t due = elapsed <= 0 ? 0 : size_t(std::min<int64_t>(elapsed * BYTES_PER_SECOND / 1000, int64_t(burst_.size())));
            if (due <= handed_) break;
            size_t n = std::min(due - handed_, max - total);
            std::memcpy(out + total, burst_.data() + handed_, n);
            handed_ += n;
            total += n;
        }
        return total;
    }

    int64_t next_line_end_ms() const override {
        // Once the burst is used up, its text stands in for the next one: the first line, GGA, has
        // the same length every second.
        size_t from = handed_ < burst_.size() ? handed_ : 0;
        int64_t second = handed_ < burst_.size() ? second_ : second_ + 1;
        size_t lf = burst_.find('\n', from);
        // Rounded up to match the rounding down in take_due: the 70th byte is due at 146 ms, not
        // at 145.
        return second * 1000 + (int64_t(lf + 1) * 1000 + BYTES_PER_SECOND - 1) / BYTES_PER_SECOND;
    }

private:
    void make_burst() {
        // Once round the circle at SPEED_KT, counter-clockwise, the same place at the same time of any run.
        double omega = SPEED_KT / 3600.0 / radius_nm_; // radians a second
        double angle = std::fmod(double(second_) * omega, 2 * PI);
        double radius_deg = radius_nm_ / 60.0;
        double lat = lat_centre_ + radius_deg * std::sin(angle);
        // Degrees of longitude shrink with the cosine of the latitude; without the division the
        // circle would be an ellipse.
        double lon = lon_centre_ + radius_deg * std::cos(angle) / std::cos(lat_centre_ * PI / 180.0);
        if (lon >= 180.0) lon -= 360.0; // NMEA gives western longitudes as such
        // The motion is -sin east and cos north: course 0 at angle 0, 270 at the northernmost
        // point.
        double course = std::fmod(std::atan2(-std::sin(angle), std::cos(angle)) * 180.0 / PI + 360.0, 360.0);

        int64_t day = floor_div(second_, 86400);
        int64_t sec = second_ - day * 86400;
        UtcDate d = date_of_day(day);
        char time[16], date[8], rest[48];
        std::snprintf(time, sizeof time, "%02d%02d%02d.00", int(sec / 3600), int(sec / 60 % 60), int(sec % 60));
        std::snprintf(date, sizeof date, "%02d%02d%02d", d.day, d.month, d.year % 100);
        std::string position = dm_field(lat, 2, 'N', 'S') + "," + dm_field(lon, 3, 'E', 'W');
        // The two empty fields at the end are the variation, so parse_rmc leaves its caller's
        // value alone.
        std::snprintf(rest, sizeof rest, ",%.1f,%.1f,%s,,", SPEED_KT, course, date);
        burst_ = sentence(std::string("GPGGA,") + time + "," + position + ",1,08,0.9,3.0,M,36.7,M,,") +
                 sentence(std::string("GPRMC,") + time + ",A," + position + rest);
        handed_ = 0;
    }

    double lat_centre_, lon_centre_, radius_nm_;
    int64_t second_;
    std::string burst_;
    size_t handed_ = 0;
};

} // namespace

std::unique_ptr<platform::PacedStream> make_simulated_receiver(int64_t start_ms, const chartview::ChartView& chart) {
    return std::make_unique<SimulatedReceiver>(start_ms, chart);
}
