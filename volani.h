// The system calls that the platform layers make, in one table: every call of theirs
// goes through volani(). volani.cpp gives the program's table, which calls the
// system; the fault build links tests/poruchy.cpp in its place, whose table makes a
// call fail when a test asks for it, as SQLite's OS layer lets its tests swap its
// system calls. Only the layers, konzole.cpp and those two files include this header.
#ifndef TABULKA_VOLANI_H
#define TABULKA_VOLANI_H

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>
#else
#include <csignal>

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#include <cstddef>

namespace platforma {

// The calls, each as the system declares it.
struct Volani {
#ifdef _WIN32
    decltype(&::GetStdHandle) GetStdHandle;
    decltype(&::GetConsoleMode) GetConsoleMode;
    decltype(&::GetFileType) GetFileType;
    decltype(&::GetConsoleCP) GetConsoleCP;
    decltype(&::GetConsoleOutputCP) GetConsoleOutputCP;
    decltype(&::GetACP) GetACP;
    decltype(&::GetOEMCP) GetOEMCP;
    decltype(&::MultiByteToWideChar) MultiByteToWideChar;
    decltype(&::WideCharToMultiByte) WideCharToMultiByte;
    decltype(&::WriteConsoleW) WriteConsoleW;
    decltype(&::WriteFile) WriteFile;
    decltype(&::ReadConsoleW) ReadConsoleW;
    decltype(&::ReadFile) ReadFile;
    decltype(&::GetConsoleProcessList) GetConsoleProcessList;
    decltype(&::FlushConsoleInputBuffer) FlushConsoleInputBuffer;
    decltype(&::ReadConsoleInputW) ReadConsoleInputW;
    decltype(&::GetCommandLineW) GetCommandLineW;
    decltype(&::CommandLineToArgvW) CommandLineToArgvW;
    decltype(&::LocalFree) LocalFree;
    decltype(&::GetModuleFileNameW) GetModuleFileNameW;
    decltype(&::CreateFileW) CreateFileW;
    decltype(&::CloseHandle) CloseHandle;
    decltype(&::SetFilePointerEx) SetFilePointerEx;
    decltype(&::SetEndOfFile) SetEndOfFile;
    decltype(&::GetFileInformationByHandleEx) GetFileInformationByHandleEx;
#else
    int (*open)(const char* cesta, int priznaky, mode_t prava);
    ssize_t (*read)(int deskriptor, void* data, std::size_t pocet);
    ssize_t (*write)(int deskriptor, const void* data, std::size_t pocet);
    int (*close)(int deskriptor);
    ssize_t (*recv)(int deskriptor, void* data, std::size_t pocet, int priznaky);
    int (*getsockopt)(int deskriptor, int uroven, int volba, void* hodnota, socklen_t* delka);
    ssize_t (*readlink)(const char* cesta, char* cil, std::size_t velikost);
    void (*(*signal)(int signal, void (*obsluha)(int)))(int);
    int (*fcntl)(int deskriptor, int prikaz, int argument);
    off_t (*lseek)(int deskriptor, off_t posun, int odkud);
    int (*fstat)(int deskriptor, struct stat* udaje);
    int (*ftruncate)(int deskriptor, off_t delka);
    int (*flock)(int deskriptor, int operace);
#endif
    // The C library's heap, for the memory that a run holds back (Rezerva).
    void* (*malloc)(std::size_t velikost);
    void (*free)(void* blok);
};

// Returns the table of this build.
const Volani& volani();

} // namespace platforma

#endif
