#pragma once
// Runs a shell command (the game's executable, mostly) and gathers what it prints, for the tests
// that check the program from outside: its exit status, its messages, its terminal.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct CommandOutcome
{
    int status = -1; // the exit status; -1 when it did not exit normally or could not start
    std::string
        output; // everything it wrote to standard output (and error, where the command sends it there)
};

inline CommandOutcome RunCommand(const std::string& command)
{
    CommandOutcome out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return out;
    }
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    {
        out.output.append(buffer.data(), n);
    }
    const int rc = ::pclose(pipe);
    out.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}
