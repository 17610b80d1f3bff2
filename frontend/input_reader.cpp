// The reader thread waits in read_stdin (frontend/platform_io.h), so it
// uses no processor time while nothing comes; at process exit the wait is
// interrupted and the thread joined where the system allows it.
#include "frontend/input_reader.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "frontend/platform_io.h"

namespace {

constexpr std::size_t READ_CHUNK = 4096;

struct Reader {
    std::mutex lock;
    std::condition_variable line_ready;
    std::deque<InputLine> lines;
    int ended = 0;
    InputLine partial{};   // the line being read, owned by the feeding thread
    std::thread thread;
};

// Made once and never destroyed: no destructor can run while the thread
// still uses it, whatever order the exit takes.
Reader* reader = nullptr;
std::atomic<int> arrived{0};

void deliver(InputLine& line) {
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    {
        std::lock_guard<std::mutex> guard(reader->lock);
        reader->lines.push_back(std::move(line));
    }
    line = InputLine{};
    arrived.store(1, std::memory_order_release);
    reader->line_ready.notify_one();
}

void append(InputLine& line, const char* text, std::size_t count) {
    const std::size_t room = INPUT_LINE_LIMIT - line.text.size();
    if (count > room) {
        count = room;
        line.overlong = 1;
    }
    line.text.append(text, count);
}

void read_lines() {
    char chunk[READ_CHUNK];
    while (const size_t count = read_stdin(chunk, sizeof chunk)) input_feed(chunk, count);
    input_feed_end();
}

void stop_reader() {
    if (interrupt_stdin_reads())
        reader->thread.join();
    else
        reader->thread.detach();
}

}   // namespace

void input_feed(const char* text, std::size_t count) {
    InputLine& line = reader->partial;
    const char* p = text;
    const char* end = text + count;
    while (p < end) {
        const char* line_end = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        append(line, p, static_cast<std::size_t>((line_end ? line_end : end) - p));
        if (!line_end) break;
        deliver(line);
        p = line_end + 1;
    }
}

void input_feed_end() {
    // A last line without its line end still counts.
    InputLine& line = reader->partial;
    if (!line.text.empty() || line.overlong) deliver(line);
    {
        std::lock_guard<std::mutex> guard(reader->lock);
        reader->ended = 1;
    }
    arrived.store(1, std::memory_order_release);
    reader->line_ready.notify_one();
}

void input_reader_start_fed() {
    if (!reader) reader = new Reader;
}

void input_reader_start() {
    if (reader) return;
    reader = new Reader;
    if (!open_stdin_reads()) std::abort();
    reader->thread = std::thread(read_lines);
    std::atexit(stop_reader);
}

int input_reader_running() { return reader != nullptr; }

int input_arrived() { return arrived.load(std::memory_order_acquire); }

void input_seen() { arrived.store(0, std::memory_order_relaxed); }

int input_peek(int index, InputLine& line) {
    std::lock_guard<std::mutex> guard(reader->lock);
    if (index < 0 || index >= static_cast<int>(reader->lines.size())) return 0;
    line = reader->lines[static_cast<std::size_t>(index)];
    return 1;
}

void input_take(int index) {
    std::lock_guard<std::mutex> guard(reader->lock);
    if (index < 0 || index >= static_cast<int>(reader->lines.size())) return;
    reader->lines.erase(reader->lines.begin() + index);
}

int input_ended() {
    std::lock_guard<std::mutex> guard(reader->lock);
    return reader->ended;
}

int input_wait(InputLine& line) {
    std::unique_lock<std::mutex> guard(reader->lock);
    reader->line_ready.wait(guard, [] { return !reader->lines.empty() || reader->ended; });
    if (reader->lines.empty()) return 0;
    line = std::move(reader->lines.front());
    reader->lines.pop_front();
    return 1;
}
