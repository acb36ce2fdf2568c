// The platform layer for POSIX systems: the terminal and the file names speak UTF-8
// (or plain bytes), so text passes through as it is.
#include "kodovani.h"
#include "platforma.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>

#include <unistd.h>

namespace platforma {

struct Konzole::Stav {
    // Nothing of standard input has been read yet.
    bool zacatek = true;
    // Standard output has been closed, and whether all of it was written.
    bool zavreno = false;
    bool zapsano = true;
};

Konzole::Konzole() : stav(std::make_unique<Stav>())
{
    // A reader that goes away (head, less) makes a write fail like a full disk does,
    // instead of ending the run before the table file is complete.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
}

Konzole::~Konzole()
{
    odesli();
}

void Konzole::pis(std::string_view text)
{
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool Konzole::odesli()
{
    if (stav->zavreno) {
        return stav->zapsano;
    }
    std::cout.flush();
    return !std::cout.fail() && std::ferror(stdout) == 0;
}

void Konzole::pisChybu(std::string_view text)
{
    std::cerr.write(text.data(), static_cast<std::streamsize>(text.size())) << std::flush;
}

bool Konzole::ctiKus(std::string& kus)
{
    constexpr std::size_t nejvic = 4096;
    kus.clear();
    char znak = 0;
    while (kus.size() < nejvic && std::cin.get(znak)) {
        kus.push_back(znak);
        if (znak == '\n') {
            break;
        }
    }
    if (stav->zacatek) {
        const kodovani::Znacka znacka = kodovani::ctiZnacku(kus);
        if (znacka.ulozeni == kodovani::Ulozeni::utf8) {
            kus.erase(0, znacka.delka);
        }
    }
    stav->zacatek = false;
    return !kus.empty() || std::cin.good();
}

void Konzole::pockejNaEnter()
{
}

bool Konzole::zavri()
{
    if (!stav->zavreno) {
        // The stream stays, emptied, for the library's own flush at exit; closing its
        // file descriptor reports a write that the system had put off and then failed.
        const bool zapsano = odesli() && std::fflush(stdout) == 0;
        stav->zapsano = close(STDOUT_FILENO) == 0 && zapsano;
        stav->zavreno = true;
    }
    return stav->zapsano;
}

std::string_view jakNapoveda()
{
    return "tabulka --help";
}

std::vector<std::string> argumenty(int argc, char** argv)
{
    return {argv + std::min(argc, 1), argv + argc};
}

std::optional<std::filesystem::path> slozkaProgramu()
{
    // Linux names the program's file, its links resolved, in /proc.
    std::error_code chyba;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", chyba);
    if (chyba || program.empty()) {
        return std::nullopt;
    }
    return program.parent_path();
}

std::optional<std::filesystem::path> cesta(const std::string& jmeno)
{
    return std::filesystem::path(jmeno);
}

} // namespace platforma
