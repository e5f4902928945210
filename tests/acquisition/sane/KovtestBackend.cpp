// A small SANE backend for the scanning tests: a sheet-fed card scanner with a duplex source
// whose pages, options and failures come from "kovtest.conf" in SANE_CONFIG_DIR. SANE's dll
// backend loads it as libsane-kovtest.so.1 from LD_LIBRARY_PATH.
//
// kovtest.conf, one "key=value" a line, lists separated by '|':
//   vendor, model            the device's names (device "kovtest:0")
//   pages=a.pnm|b.pnm        pages in feeder order (P5 grey or P6 colour); without duplex
//                            only every other page (the fronts) comes out
//   sources=ADF Front|ADF Duplex        source list ("none": no source option)
//   duplex-switch=1          a bool option "duplex" besides the sources
//   resolution=list:100|200|300         also range:min|max|step, fixed-list:, fixed-range:,
//                            none, empty-list, inverted-range, readonly:300, array
//   modes=Lineart|Gray|Color
//   swcrop=1, swdeskew=1     the device's own border detection and deskew
//   fail-page=N, fail-after=BYTES       sane_read fails with an I/O error on page N
//   vanish=1                 after that failure the device is gone (list and open)
//   truncate-after=BYTES     the first page ends early
//   empty=1                  every page has no lines
//   block=1                  sane_read waits until sane_cancel
//   list-wait=FILE           listing waits until FILE exists (at most 30 s), as a slow
//                            network backend does
//   log=FILE                 appends "devices", "open", "set NAME=VALUE", "start N" lines
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::map<std::string, std::string> readConfig()
{
    std::map<std::string, std::string> cfg;
    const char *dirs = std::getenv("SANE_CONFIG_DIR");
    std::string dir = dirs ? dirs : ".";
    dir = dir.substr(0, dir.find(':'));
    std::ifstream in(dir + "/kovtest.conf");
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        cfg[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return cfg;
}

std::vector<std::string> split(const std::string &s)
{
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, '|'))
        if (!part.empty())
            out.push_back(part);
    return out;
}

struct Page {
    int width = 0, height = 0, channels = 1;
    std::vector<unsigned char> pixels;  // 8 bits a sample
};

bool loadPnm(const std::string &path, Page &page)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> page.width >> page.height >> maxval;
    in.get();
    if (!in || (magic != "P5" && magic != "P6") || maxval != 255 || page.width <= 0 || page.height <= 0)
        return false;
    page.channels = magic == "P6" ? 3 : 1;
    page.pixels.resize(size_t(page.width) * page.height * page.channels);
    in.read(reinterpret_cast<char *>(page.pixels.data()), std::streamsize(page.pixels.size()));
    return bool(in);
}

std::atomic<bool> g_gone{false};
SANE_Device g_device = {"0", "Kovalix", "Test Card Duplex", "sheetfed scanner"};
const SANE_Device *g_list[] = {&g_device, nullptr};
const SANE_Device *g_emptyList[] = {nullptr};
std::string g_vendor, g_model;

enum Opt { OptCount, OptSource, OptDuplex, OptResolution, OptMode, OptCrop, OptDeskew, OptEnd };

struct Device {
    std::map<std::string, std::string> cfg;
    SANE_Option_Descriptor desc[OptEnd]{};
    std::vector<std::string> sourceNames, modeNames;
    std::vector<SANE_String_Const> sources, modes;
    std::vector<SANE_Word> words;
    SANE_Range range{};
    char source[64] = "";
    char mode[32] = "Gray";
    SANE_Bool duplex = SANE_FALSE, crop = SANE_FALSE, deskew = SANE_FALSE;
    SANE_Word resolution[2] = {0, 0};

    std::vector<Page> pages;
    size_t next = 0;  // next page in the feeder
    Page current;
    bool colour = false, lineart = false;
    int pageNo = 0;
    std::vector<unsigned char> data;
    size_t sent = 0;
    std::atomic<bool> cancelled{false};
    bool scanning = false;

    void log(const std::string &line)
    {
        auto it = cfg.find("log");
        if (it == cfg.end())
            return;
        std::ofstream(it->second, std::ios::app) << line << '\n';
    }
    bool on(const char *key) const
    {
        auto it = cfg.find(key);
        return it != cfg.end() && it->second == "1";
    }
    long num(const char *key, long def) const
    {
        auto it = cfg.find(key);
        return it == cfg.end() ? def : std::atol(it->second.c_str());
    }
    bool duplexOn() const
    {
        return duplex || std::strstr(source, "Duplex") != nullptr;
    }
};

void setUp(Device &d)
{
    const auto &cfg = d.cfg;
    auto get = [&](const char *k, const char *def) {
        auto it = cfg.find(k);
        return it == cfg.end() ? std::string(def) : it->second;
    };
    SANE_Option_Descriptor &count = d.desc[OptCount];
    count.name = "";
    count.title = SANE_TITLE_NUM_OPTIONS;
    count.type = SANE_TYPE_INT;
    count.size = sizeof(SANE_Word);
    count.cap = SANE_CAP_SOFT_DETECT;

    const std::string sources = get("sources", "ADF Front|ADF Duplex");
    SANE_Option_Descriptor &src = d.desc[OptSource];
    src.name = SANE_NAME_SCAN_SOURCE;
    src.title = SANE_TITLE_SCAN_SOURCE;
    src.type = SANE_TYPE_STRING;
    src.size = sizeof(d.source);
    d.sourceNames = split(sources);
    if (sources == "none" || d.sourceNames.empty()) {
        src.cap = SANE_CAP_INACTIVE;
    } else {
        src.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
        for (auto &s : d.sourceNames)
            d.sources.push_back(s.c_str());
        d.sources.push_back(nullptr);
        src.constraint_type = SANE_CONSTRAINT_STRING_LIST;
        src.constraint.string_list = d.sources.data();
        std::snprintf(d.source, sizeof(d.source), "%s", d.sourceNames[0].c_str());
    }

    SANE_Option_Descriptor &dup = d.desc[OptDuplex];
    dup.name = "duplex";
    dup.title = "Duplex";
    dup.type = SANE_TYPE_BOOL;
    dup.size = sizeof(SANE_Word);
    dup.cap = d.on("duplex-switch") ? SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT : SANE_CAP_INACTIVE;

    SANE_Option_Descriptor &res = d.desc[OptResolution];
    res.name = SANE_NAME_SCAN_RESOLUTION;
    res.title = SANE_TITLE_SCAN_RESOLUTION;
    res.unit = SANE_UNIT_DPI;
    res.type = SANE_TYPE_INT;
    res.size = sizeof(SANE_Word);
    res.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
    const std::string r = get("resolution", "list:150|300|600");
    const std::string kind = r.substr(0, r.find(':'));
    const std::vector<std::string> values = split(r.find(':') == std::string::npos ? "" : r.substr(r.find(':') + 1));
    const bool fixed = kind.rfind("fixed-", 0) == 0;
    auto word = [&](const std::string &v) {
        return fixed ? SANE_FIX(std::atof(v.c_str())) : SANE_Word(std::atol(v.c_str()));
    };
    if (fixed)
        res.type = SANE_TYPE_FIXED;
    if (kind == "list" || kind == "fixed-list" || kind == "empty-list") {
        d.words.push_back(SANE_Word(values.size()));
        for (auto &v : values)
            d.words.push_back(word(v));
        res.constraint_type = SANE_CONSTRAINT_WORD_LIST;
        res.constraint.word_list = d.words.data();
        d.resolution[0] = values.empty() ? 75 : d.words[1];
    } else if (kind == "range" || kind == "fixed-range" || kind == "inverted-range") {
        d.range = {word(values.at(0)), word(values.at(1)), values.size() > 2 ? word(values[2]) : 0};
        res.constraint_type = SANE_CONSTRAINT_RANGE;
        res.constraint.range = &d.range;
        d.resolution[0] = d.range.min;
    } else if (kind == "readonly") {
        res.cap = SANE_CAP_SOFT_DETECT;
        d.resolution[0] = word(values.at(0));
    } else if (kind == "array") {
        res.size = 2 * sizeof(SANE_Word);  // two values where one belongs
        d.resolution[0] = d.resolution[1] = 200;
    } else {
        res.cap = SANE_CAP_INACTIVE;
    }

    SANE_Option_Descriptor &mode = d.desc[OptMode];
    mode.name = SANE_NAME_SCAN_MODE;
    mode.title = SANE_TITLE_SCAN_MODE;
    mode.type = SANE_TYPE_STRING;
    mode.size = sizeof(d.mode);
    mode.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
    d.modeNames = split(get("modes", "Lineart|Gray|Color"));
    for (auto &m : d.modeNames)
        d.modes.push_back(m.c_str());
    d.modes.push_back(nullptr);
    mode.constraint_type = SANE_CONSTRAINT_STRING_LIST;
    mode.constraint.string_list = d.modes.data();

    for (auto [opt, name, key] : {std::tuple{OptCrop, "swcrop", "swcrop"}, std::tuple{OptDeskew, "swdeskew", "swdeskew"}}) {
        SANE_Option_Descriptor &b = d.desc[opt];
        b.name = name;
        b.title = name;
        b.type = SANE_TYPE_BOOL;
        b.size = sizeof(SANE_Word);
        b.cap = d.on(key) ? SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT : SANE_CAP_INACTIVE;
    }

    for (const std::string &path : split(get("pages", ""))) {
        Page p;
        if (loadPnm(path, p))
            d.pages.push_back(std::move(p));
    }
}

// The page as the chosen mode delivers it.
void render(Device &d, const Page &p)
{
    d.current = p;
    d.colour = std::strcmp(d.mode, "Color") == 0;
    d.lineart = std::strcmp(d.mode, "Lineart") == 0;
    d.data.clear();
    d.sent = 0;
    const int w = p.width, h = d.on("empty") ? 0 : p.height;
    auto grey = [&](int x, int y) {
        const unsigned char *s = &p.pixels[(size_t(y) * w + x) * p.channels];
        return p.channels == 1 ? s[0] : (unsigned char)((s[0] * 30 + s[1] * 59 + s[2] * 11) / 100);
    };
    for (int y = 0; y < h; ++y) {
        if (d.lineart) {
            std::vector<unsigned char> line((w + 7) / 8, 0);
            for (int x = 0; x < w; ++x)
                if (grey(x, y) < 128)
                    line[x / 8] |= 0x80 >> (x % 8);
            d.data.insert(d.data.end(), line.begin(), line.end());
        } else if (d.colour) {
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    d.data.push_back(p.channels == 3 ? p.pixels[(size_t(y) * w + x) * 3 + c] : grey(x, y));
        } else {
            for (int x = 0; x < w; ++x)
                d.data.push_back(grey(x, y));
        }
    }
}

void parameters(const Device &d, SANE_Parameters *p)
{
    const Page &pg = d.scanning ? d.current : (d.pages.empty() ? Page{} : d.pages[0]);
    p->format = d.colour && d.scanning ? SANE_FRAME_RGB : SANE_FRAME_GRAY;
    p->last_frame = SANE_TRUE;
    p->pixels_per_line = pg.width;
    p->lines = d.on("empty") ? 0 : pg.height;
    p->depth = d.lineart && d.scanning ? 1 : 8;
    p->bytes_per_line = d.lineart && d.scanning ? (pg.width + 7) / 8 : pg.width * (p->format == SANE_FRAME_RGB ? 3 : 1);
}

}  // namespace

extern "C" {

SANE_Status sane_kovtest_init(SANE_Int *version, SANE_Auth_Callback)
{
    if (version)
        *version = SANE_VERSION_CODE(1, 0, 0);
    g_gone = false;  // a new start finds the device again
    return SANE_STATUS_GOOD;
}

void sane_kovtest_exit() {}

SANE_Status sane_kovtest_get_devices(const SANE_Device ***list, SANE_Bool)
{
    const auto cfg = readConfig();
    auto get = [&](const char *k, const char *def) {
        auto it = cfg.find(k);
        return it == cfg.end() ? std::string(def) : it->second;
    };
    g_vendor = get("vendor", "Kovalix");
    g_model = get("model", "Test Card Duplex");
    g_device.vendor = g_vendor.c_str();
    g_device.model = g_model.c_str();
    if (cfg.count("list-wait"))
        for (int i = 0; i < 30000 && !std::ifstream(cfg.at("list-wait")).good(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    *list = g_gone ? g_emptyList : g_list;
    if (cfg.count("log"))
        std::ofstream(cfg.at("log"), std::ios::app) << "devices\n";
    return SANE_STATUS_GOOD;
}

SANE_Status sane_kovtest_open(SANE_String_Const name, SANE_Handle *h)
{
    if (g_gone || (name && *name && std::strcmp(name, "0") != 0))
        return SANE_STATUS_INVAL;
    auto *d = new Device;
    d->cfg = readConfig();
    setUp(*d);
    d->log("open");
    *h = d;
    return SANE_STATUS_GOOD;
}

void sane_kovtest_close(SANE_Handle h) { delete static_cast<Device *>(h); }

const SANE_Option_Descriptor *sane_kovtest_get_option_descriptor(SANE_Handle h, SANE_Int n)
{
    auto *d = static_cast<Device *>(h);
    return n >= 0 && n < OptEnd ? &d->desc[n] : nullptr;
}

SANE_Status sane_kovtest_control_option(SANE_Handle h, SANE_Int n, SANE_Action a, void *v, SANE_Int *info)
{
    auto *d = static_cast<Device *>(h);
    if (info)
        *info = 0;
    if (n < 0 || n >= OptEnd || !v)
        return SANE_STATUS_INVAL;
    const SANE_Option_Descriptor &desc = d->desc[n];
    if (a == SANE_ACTION_GET_VALUE) {
        switch (n) {
        case OptCount: *static_cast<SANE_Word *>(v) = OptEnd; break;
        case OptSource: std::strcpy(static_cast<char *>(v), d->source); break;
        case OptDuplex: *static_cast<SANE_Word *>(v) = d->duplex; break;
        case OptResolution: std::memcpy(v, d->resolution, size_t(desc.size)); break;
        case OptMode: std::strcpy(static_cast<char *>(v), d->mode); break;
        case OptCrop: *static_cast<SANE_Word *>(v) = d->crop; break;
        case OptDeskew: *static_cast<SANE_Word *>(v) = d->deskew; break;
        }
        return SANE_STATUS_GOOD;
    }
    if (a != SANE_ACTION_SET_VALUE || !SANE_OPTION_IS_SETTABLE(desc.cap) || !SANE_OPTION_IS_ACTIVE(desc.cap))
        return SANE_STATUS_INVAL;
    std::string shown;
    switch (n) {
    case OptSource:
    case OptMode: {
        const char *s = static_cast<const char *>(v);
        bool known = false;
        for (const SANE_String_Const *e = desc.constraint.string_list; *e; ++e)
            known = known || std::strcmp(*e, s) == 0;
        if (!known)
            return SANE_STATUS_INVAL;
        std::snprintf(n == OptSource ? d->source : d->mode, size_t(desc.size), "%s", s);
        shown = s;
        break;
    }
    case OptResolution: {
        std::memcpy(d->resolution, v, size_t(desc.size));
        shown = desc.type == SANE_TYPE_FIXED ? std::to_string(SANE_UNFIX(d->resolution[0]))
                                             : std::to_string(d->resolution[0]);
        break;
    }
    default: {
        SANE_Bool b = *static_cast<SANE_Bool *>(v);
        (n == OptDuplex ? d->duplex : n == OptCrop ? d->crop : d->deskew) = b;
        shown = b ? "1" : "0";
    }
    }
    d->log(std::string("set ") + desc.name + "=" + shown);
    return SANE_STATUS_GOOD;
}

SANE_Status sane_kovtest_get_parameters(SANE_Handle h, SANE_Parameters *p)
{
    parameters(*static_cast<Device *>(h), p);
    return SANE_STATUS_GOOD;
}

SANE_Status sane_kovtest_start(SANE_Handle h)
{
    auto *d = static_cast<Device *>(h);
    d->cancelled = false;
    if (!d->duplexOn() && d->next % 2 == 1)
        ++d->next;  // simplex: the backs stay unread
    if (d->next >= d->pages.size())
        return SANE_STATUS_NO_DOCS;
    d->scanning = true;
    render(*d, d->pages[d->next++]);
    ++d->pageNo;
    d->log("start " + std::to_string(d->pageNo));
    return SANE_STATUS_GOOD;
}

SANE_Status sane_kovtest_read(SANE_Handle h, SANE_Byte *buf, SANE_Int max, SANE_Int *len)
{
    auto *d = static_cast<Device *>(h);
    *len = 0;
    if (d->on("block"))
        while (!d->cancelled)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (d->cancelled)
        return SANE_STATUS_CANCELLED;
    if (!d->scanning)
        return SANE_STATUS_INVAL;
    size_t end = d->data.size();
    if (d->num("fail-page", 0) == d->pageNo)
        end = std::min(end, size_t(d->num("fail-after", 0)));
    if (d->pageNo == 1 && d->cfg.count("truncate-after"))
        end = std::min(end, size_t(d->num("truncate-after", 0)));
    if (d->sent >= end) {
        if (end < d->data.size() && d->num("fail-page", 0) == d->pageNo) {
            if (d->on("vanish"))
                g_gone = true;
            return SANE_STATUS_IO_ERROR;
        }
        d->scanning = false;
        return SANE_STATUS_EOF;
    }
    const size_t n = std::min(end - d->sent, size_t(max));
    std::memcpy(buf, d->data.data() + d->sent, n);
    d->sent += n;
    *len = SANE_Int(n);
    return SANE_STATUS_GOOD;
}

void sane_kovtest_cancel(SANE_Handle h)
{
    auto *d = static_cast<Device *>(h);
    d->cancelled = true;
    d->scanning = false;
}

SANE_Status sane_kovtest_set_io_mode(SANE_Handle, SANE_Bool nb)
{
    return nb ? SANE_STATUS_UNSUPPORTED : SANE_STATUS_GOOD;
}

SANE_Status sane_kovtest_get_select_fd(SANE_Handle, SANE_Int *) { return SANE_STATUS_UNSUPPORTED; }

}  // extern "C"
