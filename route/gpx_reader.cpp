/*
 * Reads GPX text into routes and tracks through expat's callbacks. read_gpx has a Reader parse
 * into a local GpxContent and hands it over only on success; read_gpx_routes then filters the
 * routes. start() uses the stack of open elements to decide what an element means and adds empty
 * routes, tracks and segments as they open; text() gathers character data and end() stores it in
 * the newest item. The first failure is kept in error_ and stops the parser, after which the
 * handlers do nothing.
 */
#include "route/gpx_reader.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "route/gpx_text.h"

namespace {

constexpr char NAMESPACE_SEPARATOR = ' '; // cannot occur in a namespace name
const char* const GPX_NAMESPACES[] = {"http://www.topografix.com/GPX/1/1", "http://www.topografix.com/GPX/1/0"};
// Raw text may begin with white space that shown_name trims off, hence more room than a name
// needs.
constexpr size_t MAX_COLLECTED_BYTES = 4 * MAX_GPX_NAME_BYTES;

// Where an element stands, for the elements orika reads.
enum class Place { gpx, rte, rtept, trk, trkseg, trkpt, text, skipped };

// A bad value as the message quotes it: at most its first 40 bytes, cut between
// UTF-8 characters and marked "...", so that a huge attribute is never copied whole.
std::string quoted_value(std::string_view value) {
    constexpr size_t MAX_BYTES = 40;
    if (value.size() <= MAX_BYTES) return "'" + std::string(value) + "'";
    // value[n] is the first byte left out; while it continues a character, the cut moves back.
    // With a two-byte character at indexes 39 and 40, n ends at 39.
    size_t n = MAX_BYTES;
    while (n > 0 && (uint8_t(value[n]) & 0xC0) == 0x80) --n;
    return "'" + std::string(value.substr(0, n)) + "...'";
}

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_xml_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_xml_space(s.back())) s.remove_suffix(1);
    return s;
}

// xsd:decimal (an optional sign, digits with an optional point; nothing else)
// from -limit to limit. The range is judged on the double the text reads as,
// since the float may round onto the limit (180.0000001 is the float 180).
bool read_decimal_degrees(std::string_view text, double limit, float& value) {
    std::string_view s = trimmed(text);
    bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    size_t digits_at = s.front() == '-' ? 1 : 0;
    // from_chars would also take "inf" and "nan", so a digit or a point is required here.
    if (digits_at >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[digits_at])) || s[digits_at] == '.'))
        return false;
    const char* end = s.data() + s.size();
    double exact = 0;
    auto r = std::from_chars(s.data(), end, exact, std::chars_format::fixed);
    // The fixed format stops at an exponent, so "1e2" leaves r.ptr short of end and is refused, as
    // "12.5N" is.
    if (r.ec != std::errc() || r.ptr != end || !(exact >= -limit && exact <= limit)) return false;
    // Read again as a float: rounding the double would round twice.
    return std::from_chars(s.data(), end, value, std::chars_format::fixed).ec == std::errc();
}

// The number written in count digits from at, or -1 when the text ends too soon or holds anything
// else there.
int digits_at(std::string_view s, size_t at, size_t count) {
    if (at + count > s.size()) return -1;
    int n = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

// xsd:dateTime, YYYY-MM-DDThh:mm:ss with optional fraction and zone (none is UTC).
bool read_utc_time(std::string_view text, int64_t& seconds) {
    std::string_view s = trimmed(text);
    int year = digits_at(s, 0, 4), month = digits_at(s, 5, 2), day = digits_at(s, 8, 2);
    int hour = digits_at(s, 11, 2), minute = digits_at(s, 14, 2), second = digits_at(s, 17, 2);
    // second is not negative only if s has at least 19 characters, so the tests on s[4] to s[16]
    // that follow stay in range. Second 60 is let through for leap seconds.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || s[4] != '-' || s[7] != '-' ||
        s[10] != 'T' || s[13] != ':' || s[16] != ':' || hour > 23 || minute > 59 || second > 60)
        return false;
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                     std::chrono::day(unsigned(day))};
    if (!date.ok()) return false;
    size_t at = 19;
    // The fraction is checked but dropped: 12:00:00.9 counts as 12:00:00.
    if (at < s.size() && s[at] == '.') {
        ++at;
        size_t first = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
        if (at == first) return false;
    }
    int offset_minutes = 0;
    if (at < s.size() && s[at] == 'Z') {
        ++at;
    } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
        int oh = digits_at(s, at + 1, 2), om = digits_at(s, at + 4, 2);
        // om is tested before s[at + 3], since om >= 0 shows that the text reaches that far.
        if (oh < 0 || om < 0 || s[at + 3] != ':' || oh > 14 || om > 59) return false;
        offset_minutes = (s[at] == '-' ? -1 : 1) * (oh * 60 + om);
        at += 6;
    }
    if (at != s.size()) return false;
    auto days = std::chrono::sys_days(date).time_since_epoch().count();
    // The offset is how far local time is ahead of UTC, so it is subtracted: 01:00:00+02:00 on day
    // 1 gives 86400 + 3600 - 7200 = 82800, which is 23:00 UTC on day 0.
    seconds = int64_t(days) * 86400 + hour * 3600 + minute * 60 + second - offset_minutes * 60;
    return true;
}

// The name as shown: white space around it removed, cut at a character boundary.
std::string shown_name(std::string_view text) {
    std::string_view s = trimmed(text);
    size_t n = std::min(s.size(), MAX_GPX_NAME_BYTES);
    if (n < s.size())
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string(s.substr(0, n));
}

// Serves one document: error_ and seen_root_ are not reset. stack_ holds one Place for each open
// element, and a Place of rte, rtept, trk, trkseg or trkpt means that the last such item in out_
// is the open one, so start() and end() can use back() without a check.
class Reader {
public:
    explicit Reader(GpxContent& content) : out_(content) {}

    bool parse(std::string_view text, std::string& error) {
        // The encoding is the one the document declares (UTF-8 when it declares none).
        XML_Parser p = XML_ParserCreateNS(nullptr, NAMESPACE_SEPARATOR);
        if (!p) {
            error = "out of memory";
            return false;
        }
        parser_ = p;
        XML_SetUserData(p, this);
        XML_SetElementHandler(p, &Reader::on_start, &Reader::on_end);
        XML_SetCharacterDataHandler(p, &Reader::on_text);
        XML_SetStartDoctypeDeclHandler(p, &Reader::on_doctype);
        // In pieces: expat copies what it is given, and would hold the file twice.
        constexpr size_t PIECE = size_t(1) << 20;
        bool ok = true;
        // text.size() - at cannot wrap, because the loop ends with the piece that reaches the end.
        // Empty text still makes one final call, in which expat reports that no element was found.
        for (size_t at = 0; ok; at += PIECE) {
            size_t n = std::min(PIECE, text.size() - at);
            bool last = at + n == text.size();
            ok = XML_Parse(p, text.data() + at, int(n), last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
            if (last) break;
        }
        // Stopping the parser from a handler makes XML_Parse fail too; the reason fail() stored is
        // then kept. The line number must be fetched before the parser is freed.
        if (!ok && error_.empty())
            error_ = "line " + std::to_string(XML_GetCurrentLineNumber(p)) + ": not well-formed XML (" +
                     XML_ErrorString(XML_GetErrorCode(p)) + ")";
        XML_ParserFree(p);
        if (ok && !seen_root_) {
            ok = false;
            error_ = "not a GPX file";
        }
        if (!ok) error = error_;
        return ok;
    }

private:
    static void on_start(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<Reader*>(self)->start(name, attributes);
    }
    static void on_end(void* self, const XML_Char*) { static_cast<Reader*>(self)->end(); }
    static void on_text(void* self, const XML_Char* s, int len) { static_cast<Reader*>(self)->text(s, len); }
    static void on_doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<Reader*>(self)->fail("a document type declaration, which GPX files do not have");
    }

    // Needs parser_ alive, so it is for use within the handlers. expat may still call a handler
    // after XML_StopParser, which is why start(), end() and text() test error_ first.
    void fail(const std::string& why) {
        if (!error_.empty()) return;
        error_ = "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " + why;
        XML_StopParser(parser_, XML_FALSE);
    }

    bool position(const XML_Char** attributes, const char* element, float& lat, float& lon) {
        const char *lat_text = nullptr, *lon_text = nullptr;
        for (const XML_Char** a = attributes; *a; a += 2) {
            if (std::strcmp(a[0], "lat") == 0) lat_text = a[1];
            if (std::strcmp(a[0], "lon") == 0) lon_text = a[1];
        }
        float gpx_lon = 0;
        if (!lat_text || !lon_text) {
            fail(std::string("a <") + element + "> without lat and lon");
            return false;
        }
        if (!read_decimal_degrees(lat_text, 90, lat)) {
            fail(std::string("a <") + element + "> with the latitude " + quoted_value(lat_text));
            return false;
        }
        if (!read_decimal_degrees(lon_text, 180, gpx_lon)) {
            fail(std::string("a <") + element + "> with the longitude " + quoted_value(lon_text));
            return false;
        }
        // GPX counts from -180 to 180, the program from 0 to 360: -5.25 becomes 354.75.
        lon = program_longitude(gpx_lon);
        return true;
    }

    // For a name, target points into an element of a vector in out_. It stays valid until end()
    // because elements inside a text element are skipped, so no vector grows meanwhile. A second
    // <name> replaces the first.
    void collect(std::string* target) {
        collected_.clear();
        target_ = target;
        stack_.push_back(Place::text);
    }

    void start(const XML_Char* qualified, const XML_Char** attributes) {
        if (!error_.empty()) return;
        if (stack_.size() == MAX_GPX_DEPTH)
            return fail("elements nested deeper than " + std::to_string(MAX_GPX_DEPTH) + " levels");
        // expat gives a name as namespace, separator and local name, or as the local name alone
        // when there is no namespace.
        const char* sep = std::strrchr(qualified, NAMESPACE_SEPARATOR);
        std::string_view ns = sep ? std::string_view(qualified, size_t(sep - qualified)) : std::string_view();
        const char* local = sep ? sep + 1 : qualified;
        // Elements without a namespace count as GPX, so a file that leaves out xmlns is read too.
        bool gpx_ns = ns.empty();
        for (const char* n : GPX_NAMESPACES) gpx_ns = gpx_ns || ns == n;
        if (stack_.empty()) {
            if (!gpx_ns || std::strcmp(local, "gpx") != 0) {
                fail(std::string("not a GPX file: it is an XML document of <") + local + ">" +
                     (gpx_ns ? std::string() : " in " + std::string(ns)));
                return;
            }
            seen_root_ = true;
            stack_.push_back(Place::gpx);
            return;
        }
        // The parent gives a name its meaning: <name> is read directly under a route, a route
        // point or a track, and under <metadata> it is skipped.
        Place parent = stack_.back();
        auto is = [&](const char* n) { return gpx_ns && std::strcmp(local, n) == 0; };
        if (parent == Place::gpx && is("rte")) {
            if (out_.routes.size() == MAX_GPX_ROUTES)
                return fail("more than " + std::to_string(MAX_GPX_ROUTES) + " routes");
            out_.routes.emplace_back();
            stack_.push_back(Place::rte);
        } else if (parent == Place::gpx && is("trk")) {
            out_.tracks.emplace_back();
            stack_.push_back(Place::trk);
        } else if (parent == Place::rte && is("name")) {
            collect(&out_.routes.back().name);
        } else if (parent == Place::rte && is("rtept")) {
            Waypoint w;
            if (!position(attributes, "rtept", w.lat, w.lon)) return;
            if (out_.routes.back().points.size() == MAX_ROUTE_POINTS)
                return fail("a route of more than " + std::to_string(MAX_ROUTE_POINTS) + " points");
            // Added before its children arrive, so that a <name> finds its point as back().
            out_.routes.back().points.push_back(w);
            stack_.push_back(Place::rtept);
        } else if (parent == Place::rtept && is("name")) {
            collect(&out_.routes.back().points.back().name);
        } else if (parent == Place::trk && is("name")) {
            collect(&out_.tracks.back().name);
        } else if (parent == Place::trk && is("trkseg")) {
            out_.tracks.back().segments.emplace_back();
            stack_.push_back(Place::trkseg);
        } else if (parent == Place::trkseg && is("trkpt")) {
            GpxTrackPoint t;
            if (!position(attributes, "trkpt", t.lat, t.lon)) return;
            out_.tracks.back().segments.back().push_back(t);
            stack_.push_back(Place::trkpt);
        } else if (parent == Place::trkpt && is("time")) {
            // The flag makes end() parse collected_ into the track point instead of storing it
            // through target_.
            collect(&time_text_);
            collecting_time_ = true;
        } else {
            // No branch matches a skipped parent, so whatever lies within is skipped too, yet it
            // counts towards the depth and its end tag has an entry to pop.
            stack_.push_back(Place::skipped);
        }
    }

    void end() {
        if (!error_.empty()) return;
        if (stack_.back() == Place::text) {
            if (collecting_time_) {
                // Children of a <trkpt> add no points, so the last one is still the point this
                // <time> belongs to.
                GpxTrackPoint& t = out_.tracks.back().segments.back().back();
                t.has_time = read_utc_time(collected_, t.utc_seconds);
                // A point without <time> is accepted, but an empty or malformed one refuses the
                // file.
                if (!t.has_time) return fail("a <time> that is not a date and time: " + quoted_value(collected_));
                collecting_time_ = false;
            } else {
                *target_ = shown_name(collected_);
            }
            target_ = nullptr;
        }
        stack_.pop_back();
    }

    void text(const XML_Char* s, int len) {
        if (!error_.empty() || stack_.empty() || stack_.back() != Place::text) return;
        // expat may deliver one text in several calls, so it is appended; what exceeds the room is
        // dropped without an error.
        size_t room = MAX_COLLECTED_BYTES - std::min(MAX_COLLECTED_BYTES, collected_.size());
        collected_.append(s, std::min(size_t(len), room));
    }

    GpxContent& out_;
    XML_Parser parser_ = nullptr;
    std::string error_;
    std::vector<Place> stack_;
    bool seen_root_ = false;
    std::string collected_, time_text_;
    std::string* target_ = nullptr;
    bool collecting_time_ = false;
};

} // namespace

bool read_gpx(std::string_view text, GpxContent& content, std::string& error) {
    if (text.size() > MAX_GPX_BYTES) {
        error = "larger than " + std::to_string(MAX_GPX_BYTES >> 20) + " MB, more than a GPX file of a voyage holds";
        return false;
    }
    GpxContent read;
    Reader reader(read);
    if (!reader.parse(text, error)) return false;
    content = std::move(read);
    return true;
}

bool read_gpx_routes(std::string_view text, std::vector<Route>& routes, std::string& error) {
    GpxContent content;
    if (!read_gpx(text, content, error)) return false;
    std::vector<Route> legs;
    // Routes of 5, 1 and 2 points give two; the short one is dropped without an error.
    for (Route& r : content.routes)
        if (r.points.size() >= 2) legs.push_back(std::move(r));
    if (legs.empty()) {
        error = content.routes.empty() ? "a GPX file without a route (<rte>)" : "its route has fewer than two points";
        return false;
    }
    routes = std::move(legs);
    return true;
}
