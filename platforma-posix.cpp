// The platform layer for POSIX systems: the terminal and the file names speak UTF-8
// (or plain bytes), so text passes through as it is.
#include "platforma.h"

#include <algorithm>
#include <iostream>

namespace platforma {

struct Konzole::Stav {
    // Nothing of standard input has been read yet.
    bool zacatek = true;
};

Konzole::Konzole() : stav(std::make_unique<Stav>())
{
}

Konzole::~Konzole()
{
    dopis();
}

void Konzole::pis(std::string_view text)
{
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Konzole::dopis()
{
    std::cout.flush();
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
    if (stav->zacatek && kus.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        kus.erase(0, 3);
    }
    stav->zacatek = false;
    return !kus.empty() || std::cin.good();
}

void Konzole::pockejNaEnter()
{
}

std::vector<std::string> argumenty(int argc, char** argv)
{
    return {argv + std::min(argc, 1), argv + argc};
}

std::optional<std::filesystem::path> cesta(const std::string& jmeno)
{
    return std::filesystem::path(jmeno);
}

} // namespace platforma
