// Starts a Windows program with an exact command line, as a Windows parent
// (a shell, a script, a build tool) does, and ends with its exit status.
// Started from Linux, Wine would quote each word it is given; here the
// command line comes from a file, in UTF-8, byte for byte.
// Usage: command_line_launcher PROGRAM COMMAND_LINE_FILE
// The program writes to the launcher's own standard output and error.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: command_line_launcher PROGRAM COMMAND_LINE_FILE\n");
        return 120;
    }
    std::ifstream file(argv[2], std::ios::binary);
    std::string utf8((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        std::fprintf(stderr, "command_line_launcher: can't read the command line\n");
        return 121;
    }
    // CreateProcessW may write into the command line: a copy of its own,
    // with room for the terminating zero.
    std::wstring line(utf8.size() + 1, L'\0');
    int length = utf8.empty()
                     ? 0
                     : MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                           &line[0], static_cast<int>(line.size()));
    if (length == 0 && !utf8.empty()) {
        std::fprintf(stderr, "command_line_launcher: the command line is not UTF-8\n");
        return 122;
    }
    line.resize(length + 1);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(argv[1], &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "command_line_launcher: can't start the program (error %lu)\n", GetLastError());
        return 123;
    }
    DWORD status = 123;
    if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.hProcess, &status))
        std::fprintf(stderr, "command_line_launcher: can't wait for the program\n");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
