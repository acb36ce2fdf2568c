// The console of every system: standard output gathers in a buffer of its own and
// goes out through the platform's raw streams (platforma::proudy), a write that
// fails is remembered until the end of the run, and nothing is written after
// standard output is closed. And the memory held back so that a run whose memory
// runs out ends with its message.
#include "platforma.h"
#include "volani.h"

#include <algorithm>
#include <new>
#include <utility>

namespace platforma {

namespace {

// The messages of the console (the documents for Windows users repeat them; only
// Windows has a window of the program's own).
namespace zpravy {
constexpr std::string_view stiskniEnter = "Stiskni Enter pro ukonceni...";
} // namespace zpravy

// How much a Rezerva holds: room for an exception, in one block too large for the
// heap's caches of blocks of one size (glibc's take up to 1032 bytes), so that the
// exception's allocation, of another size, can take a part of it.
constexpr std::size_t velikostRezervy = 16384;

// The memory that the Rezerva of the run holds. A new handler is called with no
// argument, so this is where it finds it.
void*& drzenaPamet()
{
    static void* blok = nullptr;
    return blok;
}

// Gives the memory that a Rezerva holds back to the heap, and leaves operator new
// without a handler.
void vratPamet()
{
    std::set_new_handler(nullptr);
    volani().free(std::exchange(drzenaPamet(), nullptr));
}

// The new handler while a Rezerva holds its memory: gives it back, so that the
// exception of the allocation that failed can be made, and throws that exception.
void dosla()
{
    vratPamet();
    throw std::bad_alloc();
}

} // namespace

Konzole::Konzole()
{
    proudy::priprav();
}

Konzole::~Konzole()
{
    odesli();
}

void Konzole::pis(std::string_view text)
{
    if (zavreno) {
        return;
    }
    if (text.size() > cekajici.size() - delka) {
        odesli();
    }
    // Text that the buffer cannot hold goes out as it is.
    if (text.size() > cekajici.size()) {
        zapsano = proudy::zapis(proudy::Cil::vystup, text) && zapsano;
        return;
    }
    std::copy(text.begin(), text.end(), cekajici.begin() + static_cast<std::ptrdiff_t>(delka));
    delka += text.size();
}

bool Konzole::odesli()
{
    if (delka > 0) {
        zapsano =
            proudy::zapis(proudy::Cil::vystup, std::string_view(cekajici.data(), delka)) && zapsano;
        delka = 0;
    }
    return zapsano;
}

void Konzole::pisChybu(std::string_view text)
{
    odesli();
    static_cast<void>(proudy::zapis(proudy::Cil::chyba, text));
}

bool Konzole::ctiKus(std::string& kus)
{
    if (!vstup) {
        vstup.emplace();
    }
    return vstup->ctiKus(kus);
}

bool Konzole::vstupSelhal() const
{
    return vstup && vstup->selhal();
}

void Konzole::vratNeprevzate()
{
    if (vstup) {
        vstup->vrat();
    }
}

bool Konzole::pockejNaEnter()
{
    odesli();
    const proudy::Okno okno = proudy::okno();
    if (okno == proudy::Okno::zadne) {
        return true;
    }
    // The request goes where the user looks: on standard output when that is the
    // window and can be written, else to the window itself, else where the failure
    // of standard output is reported. A line end stands before it, after the table.
    bool ukazano = false;
    if (okno == proudy::Okno::vystup && zapsano) {
        pis("\n");
        pis(zpravy::stiskniEnter);
        ukazano = odesli();
    }
    for (const proudy::Cil cil : {proudy::Cil::okno, proudy::Cil::chyba}) {
        ukazano = ukazano || (proudy::zapis(cil, "\n") && proudy::zapis(cil, zpravy::stiskniEnter));
    }
    return proudy::cekejNaEnter();
}

bool Konzole::zavri()
{
    if (!zavreno) {
        zapsano = odesli() && proudy::zavriVystup() && zapsano;
        zavreno = true;
    }
    return zapsano;
}

Rezerva::Rezerva()
{
    drzenaPamet() = volani().malloc(velikostRezervy);
    drzi = drzenaPamet() != nullptr;
    if (drzi) {
        std::set_new_handler(dosla);
    }
}

Rezerva::~Rezerva()
{
    vratPamet();
}

bool Rezerva::ziskana() const
{
    return drzi;
}

} // namespace platforma
