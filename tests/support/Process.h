// Runs the game binary as a child with pipes on its standard input and output,
// to talk to the headless driver line by line.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nvtest {

// How a program run to its end went.
struct ProgramOutcome {
    int status = -1;  // its exit status, -1 when it did not exit
    std::string out, err;
};

// Runs `binary` in the folder `dir` with no input; its standard output and
// error are caught in files there.
inline ProgramOutcome runProgram(const std::string& dir, const std::string& binary, std::vector<std::string> args) {
    const std::string outFile = dir + "/stdout.txt", errFile = dir + "/stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int in = open("/dev/null", O_RDONLY);
        const int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        std::string bin = binary;
        std::vector<char*> argv{bin.data()};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto read = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(outFile), read(errFile)};
}

class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            std::string bin = NOMVALE_BINARY;
            argv.push_back(bin.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(bin.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild_ = fdopen(in[1], "w");
        fromChild_ = fdopen(out[0], "r");
    }
    ~GameProcess() {
        if (toChild_) fclose(toChild_);
        if (fromChild_) fclose(fromChild_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Sends one command and returns its answer line ("" at end of output).
    std::string ask(const std::string& command) {
        if (!toChild_ || !fromChild_) return "";
        std::fprintf(toChild_, "%s\n", command.c_str());
        std::fflush(toChild_);
        std::string line;
        for (int c; (c = std::fgetc(fromChild_)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }
    // Sends bytes as they are (any bytes, no newline added) and returns one
    // answer line, or "" at end of output.
    std::string askRaw(const std::string& bytes) {
        send(bytes);
        return fromChild_ ? readLine() : "";
    }
    void send(const std::string& bytes) {
        if (!toChild_) return;
        std::fwrite(bytes.data(), 1, bytes.size(), toChild_);
        std::fflush(toChild_);
    }
    std::string readLine() {
        std::string line;
        for (int c; (c = std::fgetc(fromChild_)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }
    // Ends its input without a last newline.
    void closeInput() {
        if (toChild_) fclose(toChild_);
        toChild_ = nullptr;
    }
    void killHard() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        reaped_ = true;
    }
    // Closes its input and waits; the exit status.
    int finish() {
        closeInput();
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    FILE* toChild_ = nullptr;
    FILE* fromChild_ = nullptr;
};

}  // namespace nvtest
