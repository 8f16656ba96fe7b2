#include "common/terminal/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <string>

#include "common/base/dos_error.h"
#include "common/terminal/terminal_keys.h"

namespace {

struct PipedRun {
  int exit_code = -1;
  std::string out, err;
};

std::string read_all(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, size_t(n));
  return s;
}

// Runs the program on run_on_terminal in a child process whose standard
// input, output and error are pipes, as when the programs run under tests.
// `drive` gets the child's pid, its input (which it may close, setting it
// to -1) and its output once it runs; then the child's output is read to
// its end, and only then is its input closed.
PipedRun run_piped_driven(const std::function<void(Screen&, KeySource&)>& program, EndRequests end_requests,
                          const std::function<void(pid_t, int& in, int out)>& drive) {
  int in[2], out[2], err[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    _exit(run_on_terminal(program, end_requests));
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  drive(pid, in[1], out[0]);
  PipedRun r;
  r.out = read_all(out[0]);
  r.err = read_all(err[0]);
  for (int fd : {in[1], out[0], err[0]})
    if (fd >= 0) close(fd);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  return r;
}

// The program's whole input is `input`.
PipedRun run_piped(const std::function<void(Screen&, KeySource&)>& program, const std::string& input) {
  return run_piped_driven(program, EndRequests::AtOnce, [&](pid_t, int& in, int) {
    EXPECT_EQ(write(in, input.data(), input.size()), ssize_t(input.size()));
    close(in);
    in = -1;
  });
}

TEST(RunOnTerminal, ReadsKeysFromAPipeAndShowsTheScreen) {
  const PipedRun r = run_piped(
      [](Screen& screen, KeySource& keys) {
        const Key up = read_key(keys);
        const Key letter = read_key(keys);
        screen.write(up.extended() && up.scan == scan::kUp ? "up " : "?");
        screen.write(char(letter.ch));
      },
      "\x1b[Aá");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("up á"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(RunOnTerminal, RuntimeErrorIsReportedAfterTheScreenWithItsCode) {
  const PipedRun r = run_piped(
      [](Screen& screen, KeySource&) {
        screen.write("saving");
        throw RuntimeError(101, "save");
      },
      "");
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_NE(r.out.find("saving"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "Runtime error 101 at save.\n");
}

TEST(RunOnTerminal, EndOfInputEndsTheProgramAsAFailure) {
  const PipedRun r = run_piped(
      [](Screen& screen, KeySource& keys) {
        while (true) screen.write(char(keys.read_code()));
      },
      "ab\x1b");
  EXPECT_EQ(r.exit_code, 1);
  // The keys before the end still count, the lone Esc among them.
  EXPECT_NE(r.out.find("ab\xe2\x86\x90"), std::string::npos) << r.out;
}

// Runs the program with its input held open, sends `sig` once it has shown
// its screen (it then waits for a key), and returns how it ended.
PipedRun run_until_signal(const std::function<void(Screen&, KeySource&)>& program, EndRequests end_requests, int sig,
                          int times = 1) {
  return run_piped_driven(program, end_requests, [&](pid_t pid, int&, int out) {
    pollfd p{out, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 5000), 1) << "the program showed nothing";
    for (int i = 0; i < times; ++i) {
      if (i > 0) usleep(50000);
      kill(pid, sig);
    }
  });
}

// A program that takes termination requests at its next key: the request
// ends the wait with the signal, the program says where it saved its work,
// and that is told on standard error after the screen.
TEST(RunOnTerminal, TerminationRequestEndsTheWaitForTheNextKey) {
  for (const int sig : {SIGHUP, SIGTERM, SIGQUIT, SIGINT}) {
    SCOPED_TRACE(sig);
    const PipedRun r = run_until_signal(
        [](Screen& screen, KeySource& keys) {
          screen.write("waiting");
          try {
            read_key(keys);
          } catch (InputClosed& e) {
            e.farewell = "saved on signal " + std::to_string(e.signal);
            throw;
          }
        },
        EndRequests::AtNextKey, sig);
    EXPECT_EQ(r.exit_code, 128 + sig);
    EXPECT_EQ(r.err, "saved on signal " + std::to_string(sig) + "\n");
    EXPECT_NE(r.out.find("waiting"), std::string::npos);
  }
  // A program stuck away from its keys (it never reads one again) is ended
  // by a request that comes two seconds after the first; those that come
  // sooner are the same request.
  const PipedRun stuck = run_piped_driven(
      [](Screen&, KeySource&) {
        for (;;) pause();
      },
      EndRequests::AtNextKey,
      [](pid_t pid, int&, int) {
        usleep(200000);  // the program has started
        kill(pid, SIGTERM);
        usleep(100000);
        kill(pid, SIGTERM);
        usleep(300000);
        EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "ended by a request right after the first";
        sleep(2);
        kill(pid, SIGTERM);
      });
  EXPECT_EQ(stuck.exit_code, 1000 + SIGTERM);
  // Without asking for it, a program ends at once, as the signal ends it.
  const PipedRun r = run_until_signal(
      [](Screen& screen, KeySource& keys) {
        screen.write("waiting");
        read_key(keys);
      },
      EndRequests::AtOnce, SIGTERM);
  EXPECT_EQ(r.exit_code, 1000 + SIGTERM);
}

// A save that takes `ms` milliseconds of work, whatever signals come.
void save_for(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
  }
}

// Closing a terminal brings several hang-ups at once; once the program
// has taken the first, the others wait until its save is done, also when
// the save takes a while.
TEST(RunOnTerminal, FurtherRequestsWaitForTheSave) {
  const PipedRun r = run_piped_driven(
      [](Screen& screen, KeySource& keys) {
        screen.write("waiting");
        try {
          read_key(keys);
        } catch (InputClosed& e) {
          save_for(300);
          e.farewell = "saved";
          throw;
        }
      },
      EndRequests::AtNextKey,
      [](pid_t pid, int&, int out) {
        pollfd p{out, POLLIN, 0};
        EXPECT_EQ(poll(&p, 1, 5000), 1);
        for (int i = 0; i < 3; ++i) {
          kill(pid, SIGHUP);
          usleep(100);
        }
        usleep(100000);
        kill(pid, SIGTERM);
      });
  EXPECT_EQ(r.exit_code, 128 + SIGHUP);
  EXPECT_EQ(r.err, "saved\n");
  // The input's end starts the save as well.
  const PipedRun eof = run_piped_driven(
      [](Screen&, KeySource& keys) {
        try {
          read_key(keys);
        } catch (InputClosed& e) {
          save_for(300);
          e.farewell = "saved";
          throw;
        }
      },
      EndRequests::AtNextKey,
      [](pid_t pid, int& in, int) {
        close(in);
        in = -1;
        usleep(100000);
        kill(pid, SIGHUP);
        kill(pid, SIGHUP);
      });
  EXPECT_EQ(eof.err, "saved\n");
}

// A run-time error is reported, then where the program saved its work.
TEST(RunOnTerminal, RuntimeErrorTellsTheFarewellAfterTheReport) {
  const PipedRun r = run_piped(
      [](Screen&, KeySource&) {
        RuntimeError e(5, "formula file");
        e.farewell = "saved";
        throw e;
      },
      "");
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.err, "Runtime error 5 at formula file.\nsaved\n");
}

TEST(RunOnTerminal, EndOfInputTellsTheProgramsFarewell) {
  const PipedRun r = run_piped(
      [](Screen&, KeySource& keys) {
        try {
          while (true) read_key(keys);
        } catch (InputClosed& e) {
          e.farewell = "saved on signal " + std::to_string(e.signal);
          throw;
        }
      },
      "abc");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "saved on signal 0\n");
}

int open_pipe_read_end(int (&fds)[2]) {
  EXPECT_EQ(pipe(fds), 0);
  return fds[0];
}

// A pipe standing in for the terminal's input.
struct KeyPipe : testing::Test {
  ~KeyPipe() override {
    close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
  }
  void send(const std::string& bytes) { ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void close_input() {
    close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
  int presentations = 0;
  TerminalKeys keys{open_pipe_read_end(fds), -1, [this] { ++presentations; }};
};

TEST_F(KeyPipe, KeysTypedAheadAreReadWithoutPresenting) {
  send("a\x1b[21~");
  EXPECT_EQ(keys.read_code(), 'a');
  EXPECT_EQ(keys.read_code(), 0);
  EXPECT_EQ(keys.read_code(), 68);
  EXPECT_EQ(presentations, 0);
}

TEST_F(KeyPipe, TellsWhetherAKeyIsWaiting) {
  EXPECT_FALSE(keys.key_waiting());
  send("ab");
  EXPECT_TRUE(keys.key_waiting());  // still in the pipe
  EXPECT_EQ(keys.read_code(), 'a');
  EXPECT_TRUE(keys.key_waiting());  // decoded, not yet taken
  EXPECT_EQ(keys.read_code(), 'b');
  EXPECT_FALSE(keys.key_waiting());
}

TEST_F(KeyPipe, PresentsBeforeWaitingAndTellsEscFromAlt) {
  send("\x1b");
  EXPECT_EQ(keys.read_code(), 27);  // nothing followed within the timeout
  EXPECT_GE(presentations, 1);
  send("\x1bx");
  EXPECT_EQ(keys.read_code(), 0);
  EXPECT_EQ(keys.read_code(), 45);
}

TEST_F(KeyPipe, EndOfInputIsReportedOnceTheKeysAreRead) {
  send("z");
  close_input();
  EXPECT_EQ(keys.read_code(), 'z');
  EXPECT_THROW(keys.read_code(), InputClosed);
}

// A pseudo-terminal standing in for the user's terminal: the program runs
// in a child whose standard input and output are its terminal side.
struct PtyRun : testing::Test {
  PtyRun() {
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(tcgetattr(slave, &before), 0);
  }
  ~PtyRun() override {
    close(master);
    close(slave);
  }

  // Runs the program, sends `key` once the program has shown its screen,
  // and returns how the child ended (its wait status).
  int run(const std::function<void(Screen&, KeySource&)>& program, const std::string& key) {
    const pid_t pid = fork();
    if (pid == 0) {
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      dup2(slave, 0);
      dup2(slave, 1);
      close(master);
      close(slave);
      _exit(run_on_terminal(program));
    }
    pollfd p{master, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 5000), 1) << "the program showed nothing";
    char buf[4096];
    EXPECT_GT(read(master, buf, sizeof buf), 0);
    EXPECT_EQ(write(master, key.data(), key.size()), ssize_t(key.size()));
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  // What the program wrote after the first screen.
  std::string rest_of_output() {
    std::string out;
    char buf[4096];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, 100) == 1) {
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, size_t(n));
    }
    return out;
  }

  void expect_modes_restored() {
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
  }

  int master = -1, slave = -1;
  termios before{};
};

volatile int never = -1;

// Recursion that only ends when the stack runs out.
int exhaust_stack(int depth) {
  volatile char frame[1024];
  frame[0] = char(depth);
  if (depth == never) return 0;
  return exhaust_stack(depth + 1) + frame[0];
}

TEST_F(PtyRun, StackOverflowStillRestoresTheTerminal) {
  const int status = run(
      [](Screen& screen, KeySource& keys) {
        screen.write("x");
        read_key(keys);
        exhaust_stack(0);
      },
      "a");
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  expect_modes_restored();
  // The whole screen is the scroll region again, the cursor where it was,
  // the colours the default ones.
  const std::string reset =
      "\x1b"
      "7\x1b[r\x1b"
      "8\x1b[0m";
  const std::string out = rest_of_output();
  EXPECT_EQ(out.substr(out.size() - std::min(out.size(), reset.size())), reset);
}

}  // namespace
