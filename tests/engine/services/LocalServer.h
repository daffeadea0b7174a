/*
 * Runs a child process as a test server and ties its life to an object. A caller takes a port from
 * FreePort, passes it both in the command line and to Start, and Start polls with Accepts until
 * the server listens, exits or runs out of time. The process id is the shared state: above zero
 * means there is a child to stop and reap.
 */
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hvtest {

// A server process of the tests on 127.0.0.1: started with a free port, waited for until it
// accepts connections, and stopped (then reaped) when the object goes.
class LocalServer {
  public:
    // Binding to port 0 makes the system choose a free port, and getsockname reads the choice
    // back. The socket is closed on return, so the number is not reserved and should be used soon.
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        const int port = ntohs(address.sin_port);
        close(fd);
        return port;
    }

    static bool Accepts(int port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }

    // argv[0] is looked up on PATH. Returns false when it did not start or never listened.
    bool Start(const std::vector<std::string>& argv, int port,
               std::chrono::milliseconds wait = std::chrono::seconds(20)) {
        // These pointers borrow from argv's strings, which outlive the spawn call. The list must
        // end with a null pointer.
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's output is discarded to keep it out of the test log.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            pid_ = -1;
            return false;
        }
        port_ = port;
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            if (Accepts(port)) return true;
            int status = 0;
            // WNOHANG makes this a poll: it returns the pid only if the child has already exited.
            // That call also reaps it, so pid_ is cleared to keep Stop from signalling an id the
            // system may reuse.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
        return false;
    }

    void Stop() {
        // Makes a repeated Stop, or one after a failed Start, do nothing.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Blocks until the child has exited, so no zombie remains and its files can be removed
        // afterwards.
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    ~LocalServer() { Stop(); }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace hvtest
