// A test helper for Windows (run under wine), which does to tabulka.exe what a test
// cannot do from the outside:
//
//   pomocnik.exe pusti             attaches to the console of the running tabulka.exe
//                                  and writes there the release of Enter, a key-up
//                                  record, with WriteConsoleInputW;
//   pomocnik.exe roura PROGRAM     runs PROGRAM with standard input a pipe of
//                                  CreatePipe, writes into it all of its own standard
//                                  input and closes it; ends with PROGRAM's status;
//   pomocnik.exe zprava PROGRAM    the same with a named pipe in message mode, all of
//                                  its standard input one message;
//   pomocnik.exe vystup PROGRAM    runs PROGRAM with standard output a named pipe in
//                                  message mode, which keeps each write a message,
//                                  and writes the size of each message on a line;
//                                  ends with PROGRAM's status;
//   pomocnik.exe sam PROGRAM OUT ERR  runs PROGRAM in the helper's console with
//                                  standard output and error the files OUT and ERR,
//                                  as PowerShell's Start-Process with
//                                  -RedirectStandardOutput and -RedirectStandardError
//                                  does, and leaves the console, so that PROGRAM is
//                                  alone in it; ends with PROGRAM's status.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Ends the helper with a message about the failed call.
[[noreturn]] void selhalo(const char* co)
{
    static_cast<void>(std::fprintf(stderr, "pomocnik: %s failed (%lu)\n", co, GetLastError()));
    std::exit(2);
}

// Returns the process ID of the running tabulka.exe.
DWORD tabulka()
{
    const HANDLE snimek = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W proces{};
    proces.dwSize = sizeof proces;
    for (BOOL dalsi = Process32FirstW(snimek, &proces); dalsi != 0;
         dalsi = Process32NextW(snimek, &proces)) {
        if (std::wstring_view(proces.szExeFile) == L"tabulka.exe") {
            CloseHandle(snimek);
            return proces.th32ProcessID;
        }
    }
    selhalo("finding tabulka.exe");
}

// Writes the release of Enter into the console of tabulka.exe.
int pust()
{
    FreeConsole();
    if (AttachConsole(tabulka()) == 0) {
        selhalo("AttachConsole");
    }
    const HANDLE vstup =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD udalost{};
    udalost.EventType = KEY_EVENT;
    udalost.Event.KeyEvent.bKeyDown = FALSE;
    udalost.Event.KeyEvent.wRepeatCount = 1;
    udalost.Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    udalost.Event.KeyEvent.uChar.UnicodeChar = L'\r';
    DWORD zapsano = 0;
    if (WriteConsoleInputW(vstup, &udalost, 1, &zapsano) == 0 || zapsano != 1) {
        selhalo("WriteConsoleInputW");
    }
    return 0;
}

// Returns all of standard input.
std::string celyVstup()
{
    std::string text;
    char kus[4096];
    DWORD precteno = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), kus, sizeof kus, &precteno, nullptr) != 0 &&
           precteno > 0) {
        text.append(kus, precteno);
    }
    return text;
}

// Starts the program with the standard input, output and error, which it inherits;
// without one given, the helper's own standard error is its standard error.
PROCESS_INFORMATION novyProces(const wchar_t* program, HANDLE vstup, HANDLE vystup,
                               HANDLE chyba = GetStdHandle(STD_ERROR_HANDLE))
{
    SetHandleInformation(vstup, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    SetHandleInformation(vystup, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    SetHandleInformation(chyba, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = vstup;
    start.hStdOutput = vystup;
    start.hStdError = chyba;
    std::wstring prikaz = L"\"" + std::wstring(program) + L"\"";
    PROCESS_INFORMATION proces{};
    if (CreateProcessW(program, prikaz.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                       &proces) == 0) {
        selhalo("CreateProcessW");
    }
    return proces;
}

// Waits for the program's end and returns its status.
int stav(const PROCESS_INFORMATION& proces)
{
    WaitForSingleObject(proces.hProcess, INFINITE);
    DWORD kod = 0;
    GetExitCodeProcess(proces.hProcess, &kod);
    return static_cast<int>(kod);
}

// Runs the program with standard input the pipe's read end, writes the text into its
// write end in one write, closes it and returns the program's status.
int spust(const wchar_t* program, HANDLE cteni, HANDLE zapis, const std::string& text)
{
    const PROCESS_INFORMATION proces = novyProces(program, cteni, GetStdHandle(STD_OUTPUT_HANDLE));
    CloseHandle(cteni);
    DWORD zapsano = 0;
    if (!text.empty() &&
        WriteFile(zapis, text.data(), static_cast<DWORD>(text.size()), &zapsano, nullptr) == 0) {
        selhalo("WriteFile");
    }
    CloseHandle(zapis);
    return stav(proces);
}

// Runs the program with standard output the write end of a message-mode pipe and
// writes the size of each message it wrote, one a line.
int zpravyVystupu(const wchar_t* program)
{
    const wchar_t* const jmeno = L"\\\\.\\pipe\\tabulka-pomocnik-vystup";
    constexpr DWORD mista = 1 << 20;
    const HANDLE cteni = CreateNamedPipeW(jmeno, PIPE_ACCESS_INBOUND,
                                          PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1,
                                          0, mista, 0, nullptr);
    if (cteni == INVALID_HANDLE_VALUE) {
        selhalo("CreateNamedPipeW");
    }
    const HANDLE zapis = CreateFileW(jmeno, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (zapis == INVALID_HANDLE_VALUE) {
        selhalo("opening the pipe for writing");
    }
    const PROCESS_INFORMATION proces = novyProces(program, GetStdHandle(STD_INPUT_HANDLE), zapis);
    CloseHandle(zapis);
    // Read as the program writes, until it ends and the pipe breaks.
    std::string zprava(mista, '\0');
    DWORD precteno = 0;
    while (ReadFile(cteni, zprava.data(), mista, &precteno, nullptr) != 0) {
        static_cast<void>(std::printf("%lu\n", precteno));
    }
    return stav(proces);
}

// Runs the program alone in the helper's console, its standard output and error
// the two files.
int sam(const wchar_t* program, const wchar_t* vystup, const wchar_t* chyba)
{
    const auto vytvor = [](const wchar_t* jmeno) {
        const HANDLE soubor = CreateFileW(jmeno, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (soubor == INVALID_HANDLE_VALUE) {
            selhalo("CreateFileW");
        }
        return soubor;
    };
    const PROCESS_INFORMATION proces =
        novyProces(program, GetStdHandle(STD_INPUT_HANDLE), vytvor(vystup), vytvor(chyba));
    FreeConsole();
    return stav(proces);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring_view co = argc > 1 ? argv[1] : L"";
    if (co == L"pusti") {
        return pust();
    }
    if (co == L"sam" && argc == 5) {
        return sam(argv[2], argv[3], argv[4]);
    }
    if (argc != 3 || (co != L"roura" && co != L"zprava" && co != L"vystup")) {
        static_cast<void>(std::fprintf(
            stderr, "usage: pomocnik.exe pusti | roura PROGRAM | zprava PROGRAM | vystup PROGRAM | "
                    "sam PROGRAM OUT ERR\n"));
        return 2;
    }
    if (co == L"vystup") {
        return zpravyVystupu(argv[2]);
    }
    const std::string text = celyVstup();
    HANDLE cteni = nullptr;
    HANDLE zapis = nullptr;
    if (co == L"roura") {
        if (CreatePipe(&cteni, &zapis, nullptr, 0) == 0) {
            selhalo("CreatePipe");
        }
        return spust(argv[2], cteni, zapis, text);
    }
    const wchar_t* const jmeno = L"\\\\.\\pipe\\tabulka-pomocnik";
    zapis = CreateNamedPipeW(jmeno, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_MESSAGE | PIPE_WAIT, 1,
                             static_cast<DWORD>(text.size()) + 1, 0, 0, nullptr);
    if (zapis == INVALID_HANDLE_VALUE) {
        selhalo("CreateNamedPipeW");
    }
    cteni = CreateFileW(jmeno, GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                        nullptr);
    DWORD rezim = PIPE_READMODE_MESSAGE;
    if (cteni == INVALID_HANDLE_VALUE ||
        SetNamedPipeHandleState(cteni, &rezim, nullptr, nullptr) == 0) {
        selhalo("opening the pipe in message mode");
    }
    return spust(argv[2], cteni, zapis, text);
}
