// Time from starting a program to the first paint of its window on a private
// X server: the X server's own DAMAGE report of the first drawing into a
// mapped top-level window whose title matches, so the figure includes
// everything the program does before the user sees it.
//
//   startup_time [--runs N] [--title REGEX] [--settings FILE] -- PROGRAM [ARG...]
//
// Each run starts the program afresh with XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_STATE_HOME in a temporary folder; --settings copies FILE there as
// Tavrel.ini, so no first-start dialog comes. Prints each run's milliseconds,
// then the median, minimum and maximum.
#include "timing/XvfbServer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <regex>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int runs = 20;
    std::string title = ".";
    std::string settings;
    std::vector<std::string> command;
};

bool Parse(int argc, char** argv, Options* options)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            return false;
        if (arg == "--runs")
            options->runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--title")
            options->title = argv[++i];
        else if (arg == "--settings")
            options->settings = argv[++i];
        else
            return false;
    }
    for (; i < argc; ++i)
        options->command.emplace_back(argv[i]);
    return !options->command.empty();
}

std::string Title(xcb_connection_t* c, xcb_window_t window)
{
    const char name[] = "_NET_WM_NAME";
    auto atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    std::string title;
    for (xcb_atom_t property : {atom ? atom->atom : xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        auto reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        if (reply) {
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        if (!title.empty())
            break;
    }
    std::free(atom);
    return title;
}

// True when `window` is mapped and shows more than a plain fill: the server
// clearing a window's background on mapping is a drawing too, but not the
// program's.
bool Painted(xcb_connection_t* c, xcb_window_t window, const xcb_rectangle_t& geometry)
{
    auto attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable)
        return false;
    auto image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry.width, geometry.height, ~0u), nullptr);
    if (!image)
        return false;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const int count = xcb_get_image_data_length(image) / 4;
    bool plain = true;
    for (int i = 1; i < count && plain; ++i)
        plain = (pixels[i] & 0xffffff) == (pixels[0] & 0xffffff);
    std::free(image);
    return !plain;
}

struct Environment {
    std::filesystem::path folder;
    std::vector<std::string> strings;
    std::vector<char*> pointers;
};

// The program's environment: ours, with its own configuration folders.
Environment MakeEnvironment(const std::filesystem::path& folder)
{
    Environment env;
    env.folder = folder;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_CONFIG_HOME=", 0) && entry.rfind("XDG_DATA_HOME=", 0) && entry.rfind("XDG_STATE_HOME=", 0))
            env.strings.push_back(entry);
    }
    env.strings.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    env.strings.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    env.strings.push_back("XDG_STATE_HOME=" + (folder / "state").string());
    for (std::string& s : env.strings)
        env.pointers.push_back(s.data());
    env.pointers.push_back(nullptr);
    return env;
}

// One start: milliseconds to the first damage of a matching window, or -1.
double Run(xcb_connection_t* c, const Options& options, Environment& env)
{
    std::filesystem::remove_all(env.folder);
    std::filesystem::create_directories(env.folder / "config");
    if (!options.settings.empty())
        std::filesystem::copy_file(options.settings, env.folder / "config" / "Tavrel.ini");

    std::vector<char*> argv;
    for (const std::string& a : options.command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    xcb_flush(c);
    const auto start = Clock::now();
    // What the program prints would only hide the figures.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return -1;
    }
    const std::regex title(options.title);
    std::set<xcb_window_t> created;
    double ms = -1;
    const int fd = xcb_get_file_descriptor(c);
    const auto deadline = start + std::chrono::seconds(30);
    while (ms < 0 && Clock::now() < deadline) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 50);
            continue;
        }
        const auto when = Clock::now();
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation, so that no drawing comes before the watch.
            auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
            xcb_damage_create(c, xcb_generate_id(c), create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            created.insert(create->window);
            xcb_flush(c);
        } else if (type == XCB_DAMAGE_NOTIFY + xcb_get_extension_data(c, &xcb_damage_id)->first_event) {
            auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (created.count(damage->drawable) && std::regex_search(Title(c, damage->drawable), title)
                && Painted(c, damage->drawable, damage->geometry))
                ms = std::chrono::duration<double, std::milli>(when - start).count();
            // Report the next drawing too.
            xcb_damage_subtract(c, damage->damage, XCB_NONE, XCB_NONE);
            xcb_flush(c);
        }
        std::free(event);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Let the server forget the windows before the next start.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        std::free(event);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, &options)) {
        std::fprintf(stderr, "usage: startup_time [--runs N] [--title REGEX] [--settings FILE] -- PROGRAM [ARG...]\n");
        return 2;
    }
    XvfbServer server;
    std::string why;
    if (!server.Start(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to %s\n", server.Display().c_str());
        return 1;
    }
    auto version = xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr);
    if (!version) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(version);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    char pattern[] = "/tmp/startup_time.XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) {
        std::perror("mkdtemp");
        return 1;
    }
    Environment env = MakeEnvironment(std::filesystem::path(made) / "home");

    std::vector<double> times;
    for (int i = 0; i < options.runs; ++i) {
        const double ms = Run(c, options, env);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: no window titled /%s/ was painted within 30 s\n", i + 1,
                         options.title.c_str());
            std::filesystem::remove_all(made);
            return 1;
        }
        std::printf("run %2d: %.1f ms\n", i + 1, ms);
        times.push_back(ms);
    }
    std::filesystem::remove_all(made);
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("first paint after %d starts: median %.1f ms, min %.1f ms, max %.1f ms\n", int(n), median,
                times.front(), times.back());
    xcb_disconnect(c);
    return 0;
}
