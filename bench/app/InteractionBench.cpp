// Interaction: the real viewer, driven as a person drives it, timed by the frames that reach the screen.
//
// The viewer runs as a child on the display (run this under xvfb-run) with a small library preloaded
// (FrameLog.cpp: it logs every buffer swap and every input event the viewer receives, on the monotonic
// clock). xdotool sends the input through the X test extension. Each figure is taken from that log:
// frames per second and the intervals between frames while a drag goes on; from an input event's
// arrival to the first frame after it (a wheel notch, a Page Down, a key typed in the search field);
// from the release of a drag, or the last of many Page Downs, to the last frame (the full-detail one).
//
// Each body is measured in two sessions of its own viewer (the 3D view alone; the 3D view with the
// transverse section open), the sample body and the large one alternately, for some rounds, so that the
// machine's drift falls on both alike; the table gives each figure of the large body as a ratio against
// the sample body's in the same run, and the load of the machine at the start and the end.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench-interaction [--rounds N] [--only view|section]
//
// Models: TORSANEL_SAMPLE_DIR (default: the build's bin/ folder, which holds the sample body) and
// TORSANEL_BIG_DIR (e.g. the converted BodyParts3D model; without it only the sample body runs).
// Needs xdotool (Debian package xdotool) on the PATH.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Input event kinds as the frame log writes them.
constexpr int kKeyPress = 2;
constexpr int kButtonPress = 4;
constexpr int kButtonRelease = 5;
constexpr int kMotion = 6;

// A drag: this many pointer steps, one every 10 ms (about what a mouse reports), this far apart.
constexpr int kDragSteps = 200;
constexpr int kDragStepPixels = 3;
// A wait ends once no frame came for this long: the picture rests.
constexpr double kQuietSeconds = 1.0;

fs::path g_scratch;

// The steady clock is the monotonic clock the frame log stamps with.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Record {
    char type = 0; // 'S' a frame reached the screen, 'E' an input event arrived
    double seconds = 0.0;
    int kind = 0;
};

std::vector<Record> ReadLog(const fs::path& path) {
    std::vector<Record> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Record r;
        long long ns = 0;
        if (!(fields >> r.type >> ns))
            continue;
        fields >> r.kind;
        r.seconds = static_cast<double>(ns) * 1e-9;
        records.push_back(r);
    }
    return records;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program to its end; its standard output, when wanted, is returned.
std::optional<std::string> Run(const std::vector<std::string>& args, bool wantOutput = false) {
    const fs::path outFile = g_scratch / "run-out.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, wantOutput ? outFile.c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    if (!wantOutput)
        return std::string();
    return ReadText(outFile);
}

bool Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    return Run(all).has_value();
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

// Figures of one body, each a list of samples pooled over the rounds.
using Figures = std::map<std::string, std::vector<double>>;

// One viewer on one model, with its frame log.
class Session {
  public:
    Session(const std::string& viewer, const std::string& frameLog, const std::string& modelDir,
            const std::vector<std::string>& extraArgs)
        : log_(g_scratch / "frames.log") {
        fs::remove(log_);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back("LD_PRELOAD=" + frameLog);
        env.push_back("TORSANEL_FRAME_LOG=" + log_.string());
        std::vector<std::string> args{viewer, "--no-settings", "--data-dir", modelDir};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv, envp;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string errors = (g_scratch / "viewer-stderr.txt").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Session() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0) {
        }
    }

    // Waits until the viewer shows its window and rests (its first frame shown, the simplified meshes
    // made: it spends no more time), then finds the window's place on the screen.
    bool WaitUntilReady() {
        if (pid_ <= 0)
            return false;
        const double deadline = Now() + 300.0;
        long lastTicks = -1;
        int idleSeconds = 0;
        while (Now() < deadline) {
            std::this_thread::sleep_for(500ms);
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            const long ticks = CpuTicks();
            const bool idle = lastTicks >= 0 && ticks - lastTicks <= 3 && Frames() > 0;
            lastTicks = ticks;
            idleSeconds = idle ? idleSeconds + 1 : 0;
            // Two quiet half-seconds in a row.
            if (idleSeconds >= 2)
                return FindWindow();
        }
        return false;
    }

    // Waits until the picture rests: no frame came for a while and the viewer spends no time (a frame
    // that takes long under load is no rest). At most some seconds.
    void WaitForRest() {
        const double deadline = Now() + 30.0;
        long lastTicks = CpuTicks();
        while (Now() < deadline) {
            std::this_thread::sleep_for(250ms);
            const long ticks = CpuTicks();
            const bool busy = ticks - lastTicks > 2;
            lastTicks = ticks;
            double last = 0.0;
            for (const Record& r : ReadLog(log_))
                last = r.type == 'S' ? std::max(last, r.seconds) : last;
            if (!busy && Now() - last > kQuietSeconds)
                return;
        }
    }

    std::vector<Record> Records() const { return ReadLog(log_); }

    // A point of the window, as shares of its size.
    std::vector<std::string> At(double x, double y) const {
        return {std::to_string(x_ + static_cast<int>(x * width_)),
                std::to_string(y_ + static_cast<int>(y * height_))};
    }

  private:
    long CpuTicks() const {
        const std::string text = ReadText("/proc/" + std::to_string(pid_) + "/stat");
        // The fields after the command's name, which is in parentheses and may hold spaces.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            return 0;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long user = 0, system = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14)
                user = std::stol(field);
            if (i == 15)
                system = std::stol(field);
        }
        return user + system;
    }

    std::size_t Frames() const {
        const std::vector<Record> records = ReadLog(log_);
        return static_cast<std::size_t>(
            std::count_if(records.begin(), records.end(), [](const Record& r) { return r.type == 'S'; }));
    }

    bool FindWindow() {
        const std::optional<std::string> found =
            Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_), "--name", "^Torsanel$"},
                true);
        if (!found || found->empty())
            return false;
        std::istringstream ids(*found);
        std::string id;
        while (ids >> window_) {
        }
        const std::optional<std::string> shape =
            Run({"xdotool", "getwindowgeometry", "--shell", window_}, true);
        if (!shape)
            return false;
        std::istringstream lines(*shape);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X")
                x_ = value;
            else if (key == "Y")
                y_ = value;
            else if (key == "WIDTH")
                width_ = value;
            else if (key == "HEIGHT")
                height_ = value;
        }
        return width_ > 0 && height_ > 0;
    }

    fs::path log_;
    pid_t pid_ = 0;
    std::string window_;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

// The frames (swap times) within [from, to].
std::vector<double> FramesBetween(const std::vector<Record>& records, double from, double to) {
    std::vector<double> frames;
    for (const Record& r : records) {
        if (r.type == 'S' && r.seconds >= from && r.seconds <= to)
            frames.push_back(r.seconds);
    }
    return frames;
}

std::vector<double> EventsBetween(const std::vector<Record>& records, int kind, double from, double to) {
    std::vector<double> events;
    for (const Record& r : records) {
        if (r.type == 'E' && r.kind == kind && r.seconds >= from && r.seconds <= to)
            events.push_back(r.seconds);
    }
    return events;
}

// From each event to the first frame after it, in ms.
void EventToFrame(const std::vector<Record>& records, const std::vector<double>& events,
                  std::vector<double>& out) {
    for (double e : events) {
        for (const Record& r : records) {
            if (r.type == 'S' && r.seconds > e) {
                out.push_back((r.seconds - e) * 1000.0);
                break;
            }
        }
    }
}

// A drag with the left button from a point of the window, the pointer moving by (dx, dy) per step;
// records frames per second and frame intervals while it moves, and release to the last frame.
void Drag(Session& session, double x, double y, int dx, int dy, const std::string& name, Figures& figures) {
    std::vector<std::string> args{"mousemove"};
    for (const std::string& a : session.At(x, y))
        args.push_back(a);
    args.insert(args.end(), {"sleep", "0.2", "mousedown", "1"});
    for (int i = 0; i < kDragSteps; ++i) {
        // Back and forth, so that a long drag stays within the view.
        const int sign = (i / (kDragSteps / 4)) % 2 == 0 ? 1 : -1;
        args.insert(args.end(), {"sleep", "0.01", "mousemove_relative", "--", std::to_string(sign * dx),
                                 std::to_string(sign * dy)});
    }
    args.insert(args.end(), {"mouseup", "1"});
    const double start = Now();
    Xdo(args);
    session.WaitForRest();
    const double end = Now();
    const std::vector<Record> records = session.Records();
    const std::vector<double> presses = EventsBetween(records, kButtonPress, start, end);
    const std::vector<double> releases = EventsBetween(records, kButtonRelease, start, end);
    if (presses.empty() || releases.empty())
        return;
    const std::vector<double> moves = EventsBetween(records, kMotion, presses.front(), releases.back());
    if (moves.empty())
        return;
    const std::vector<double> frames = FramesBetween(records, moves.front(), releases.back());
    if (frames.size() >= 2) {
        figures[name + " frames/s"].push_back(static_cast<double>(frames.size() - 1) /
                                              (frames.back() - frames.front()));
        std::vector<double> intervals;
        for (std::size_t i = 1; i < frames.size(); ++i)
            intervals.push_back((frames[i] - frames[i - 1]) * 1000.0);
        figures[name + " interval p50 ms"].push_back(Percentile(intervals, 0.5));
        figures[name + " interval p95 ms"].push_back(Percentile(intervals, 0.95));
    }
    const std::vector<double> after = FramesBetween(records, releases.back(), end);
    if (!after.empty())
        figures[name + ": release to last frame ms"].push_back((after.back() - releases.back()) * 1000.0);
}

// Single presses of a key, some time apart: from each press to its frame.
void Presses(Session& session, const std::string& key, int count, double apart, const std::string& name,
             Figures& figures) {
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.insert(args.end(), {"key", key, "sleep", Seconds(apart)});
    const double start = Now();
    Xdo(args);
    session.WaitForRest();
    const std::vector<Record> records = session.Records();
    std::vector<double> latencies;
    EventToFrame(records, EventsBetween(records, kKeyPress, start, Now()), latencies);
    for (double l : latencies)
        figures[name + " to frame ms"].push_back(l);
}

// The 3D view alone: turning, wheel notches, full-detail frames (Home), typing in the search field.
void ViewSession(Session& session, Figures& figures) {
    // The 3D view fills the left of the window below the status line, above the information pane.
    Drag(session, 0.30, 0.35, kDragStepPixels, 0, "turn", figures);

    Xdo({"mousemove", session.At(0.30, 0.35)[0], session.At(0.30, 0.35)[1]});
    std::vector<std::string> wheel;
    for (int i = 0; i < 20; ++i)
        wheel.insert(wheel.end(), {"click", i < 10 ? "4" : "5", "sleep", "0.15"});
    double start = Now();
    Xdo(wheel);
    session.WaitForRest();
    std::vector<Record> records = session.Records();
    std::vector<double> notches;
    EventToFrame(records, EventsBetween(records, kButtonPress, start, Now()), notches);
    for (double n : notches)
        figures["wheel notch to frame ms"].push_back(n);

    // Home redraws the whole view at rest: one full-detail frame each.
    Presses(session, "Home", 6, 1.5, "full-detail frame (Home)", figures);

    // The search field sits at the top of the list on the right.
    const std::vector<std::string> field = session.At(0.85, 0.03);
    Xdo({"mousemove", field[0], field[1], "click", "1", "sleep", "0.3"});
    session.WaitForRest();
    start = Now();
    Xdo({"type", "--delay", "300", "heart"});
    session.WaitForRest();
    records = session.Records();
    std::vector<double> typed;
    EventToFrame(records, EventsBetween(records, kKeyPress, start, Now()), typed);
    for (double t : typed)
        figures["search key to frame ms"].push_back(t);
    Xdo({"key", "Escape"});
    session.WaitForRest();
}

// The section view open: a turn for the moving frame of this session, single Page Downs, Page Down
// held (key repeat: 25 a second), and a drag of the plane in the section view.
void SectionSession(Session& session, Figures& figures) {
    // The 3D view keeps the left part; the drag also gives it the keyboard focus.
    Drag(session, 0.18, 0.35, kDragStepPixels, 0, "turn, section open", figures);

    // Far enough apart that each starts from a resting picture, its full-detail frame drawn.
    Presses(session, "Next", 6, 2.0, "one Page Down", figures);

    std::vector<std::string> held;
    for (int i = 0; i < 50; ++i)
        held.insert(held.end(), {"key", "Next", "sleep", "0.04"});
    double start = Now();
    Xdo(held);
    session.WaitForRest();
    const std::vector<Record> records = session.Records();
    const std::vector<double> presses = EventsBetween(records, kKeyPress, start, Now());
    if (presses.size() >= 2) {
        const std::vector<double> frames = FramesBetween(records, presses.front(), presses.back());
        if (frames.size() >= 2)
            figures["Page Down held frames/s"].push_back(static_cast<double>(frames.size() - 1) /
                                                         (frames.back() - frames.front()));
        const std::vector<double> after = FramesBetween(records, presses.back(), Now());
        if (!after.empty())
            figures["Page Down held: last press to last frame ms"].push_back((after.back() - presses.back()) *
                                                                             1000.0);
    }
    // Dragging the plane: the section view is the middle of the left part.
    Drag(session, 0.55, 0.35, 0, 1, "plane drag", figures);
}

double Median(const std::vector<double>& values) {
    return Percentile(values, 0.5);
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 2;
    // "view" or "section": only that session of each body.
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--only" && i + 1 < argc)
            only = argv[++i];
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("No display: run the interaction benchmark under xvfb-run\n");
        return 0;
    }
    if (!Run({"xdotool", "version"})) {
        std::printf(
            "xdotool is not installed (Debian package xdotool): the interaction benchmark needs it\n");
        return 0;
    }
    const char* sampleEnv = std::getenv("TORSANEL_SAMPLE_DIR");
    const char* bigEnv = std::getenv("TORSANEL_BIG_DIR");
    std::vector<std::pair<std::string, std::string>> bodies{
        {"sample", sampleEnv && *sampleEnv ? sampleEnv : TORSANEL_DEFAULT_SAMPLE_DIR}};
    if (bigEnv && *bigEnv)
        bodies.emplace_back("big", bigEnv);
    else
        std::printf("TORSANEL_BIG_DIR is not set: only the sample body runs\n");

    g_scratch = fs::temp_directory_path() / ("torsanel-bench-interaction-" + std::to_string(::getpid()));
    fs::create_directories(g_scratch);
    const fs::path sectionView = g_scratch / "section.tnview";
    std::ofstream(sectionView) << R"({"format": "torsanel-view", "version": 1,
 "section": {"orientation": "transverse"}})";

    const std::string loadBefore = LoadAverage();
    std::map<std::string, Figures> figures;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [name, dir] : bodies) {
            if (only != "section") {
                Session session(TORSANEL_VIEWER, TORSANEL_FRAME_LOG_LIBRARY, dir, {});
                if (!session.WaitUntilReady()) {
                    std::fprintf(stderr, "the viewer on %s did not come up\n", dir.c_str());
                    return 1;
                }
                ViewSession(session, figures[name]);
            }
            if (only != "view") {
                Session session(TORSANEL_VIEWER, TORSANEL_FRAME_LOG_LIBRARY, dir,
                                {"--view", sectionView.string()});
                if (!session.WaitUntilReady()) {
                    std::fprintf(stderr, "the viewer on %s with the section did not come up\n", dir.c_str());
                    return 1;
                }
                SectionSession(session, figures[name]);
            }
        }
    }
    const std::string loadAfter = LoadAverage();

    std::printf("load average (1, 5, 15 min): %s at the start, %s at the end; %d round(s)\n",
                loadBefore.c_str(), loadAfter.c_str(), rounds);
    std::printf("%-46s %10s %10s %10s %8s\n", "figure (median of the samples)", "sample", "p95", "big",
                "ratio");
    for (const auto& [figure, samples] : figures["sample"]) {
        const double sample = Median(samples);
        const double samplePercentile = Percentile(samples, 0.95);
        const auto big = figures.find("big");
        if (big == figures.end() || !big->second.contains(figure)) {
            std::printf("%-46s %10.1f %10.1f\n", figure.c_str(), sample, samplePercentile);
            continue;
        }
        const double value = Median(big->second.at(figure));
        std::printf("%-46s %10.1f %10.1f %10.1f %8.2f   (big p95 %.1f)\n", figure.c_str(), sample,
                    samplePercentile, value, value / sample, Percentile(big->second.at(figure), 0.95));
    }
    std::error_code ignored;
    fs::remove_all(g_scratch, ignored);
    return 0;
}
