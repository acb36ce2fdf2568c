// tabulka: tabulates the sine and the natural logarithm of whole-degree angles
// from 0 below 360 at a step read from a file, echoes the table on the console
// and saves it as a CSV file with semicolons and decimal commas.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The table: one separately allocated row of values per angle.
using Matice = std::vector<std::vector<double>>;

// Angles run from 0 while they stay below a full circle.
constexpr int plnyUhel = 360;

// Prints a message and ends the process with status -1.
[[noreturn]] void konec(std::string_view zprava)
{
    std::cout << zprava << std::flush;
    std::exit(-1);
}

// Shows a prompt and reads one word of at most sirka characters from standard input.
std::string ctiSlovo(std::string_view vyzva, std::streamsize sirka)
{
    std::cout << vyzva << std::flush;
    std::string slovo;
    std::cin.width(sirka);
    if (!(std::cin >> slovo)) {
        konec("\nVstup skoncil bez odpovedi\n");
    }
    return slovo;
}

// Asks for the step file's name and extension and returns the first integer in that file.
int zeSouboru()
{
    const std::string nazev = ctiSlovo("Zadej jmeno souboru bez pripony: ", 29);
    const std::string prip = ctiSlovo("Zadej priponu: ", 3);
    const std::string vstup = nazev + "." + prip;
    std::cout << "\nNazev souboru s priponou je: " << vstup << "\n";

    std::ifstream fr(vstup);
    if (!fr.is_open()) {
        konec("Soubor " + vstup + " nelze otevrit\n");
    }
    int k = 0;
    const bool precteno = static_cast<bool>(fr >> k);
    fr.clear();
    fr.close();
    if (fr.fail()) {
        konec("Soubor " + vstup + " nelze uzavrit\n");
    }
    if (!precteno) {
        konec("Soubor " + vstup + " neobsahuje cele cislo\n");
    }
    return k;
}

// Creates a table of r rows of s values each.
Matice vyroba2Dpole(int r, int s)
{
    try {
        Matice pX(static_cast<std::size_t>(r));
        for (std::vector<double>& rada : pX) {
            rada.resize(static_cast<std::size_t>(s));
        }
        return pX;
    } catch (const std::bad_alloc&) {
        konec("\nNedostatek pameti\n");
    }
}

// Releases the table: its rows first, then the array that held them.
void uvolni(Matice& pX)
{
    pX.clear();
    Matice().swap(pX);
}

// Appends text right-aligned in a field of sirka characters, and the ';' that ends it.
void pridejPole(std::string& radka, std::string_view text, std::size_t sirka)
{
    if (text.size() < sirka) {
        radka.append(sirka - text.size(), ' ');
    }
    radka.append(text);
    radka.push_back(';');
}

// Appends as a field the number that to_chars makes of its arguments: a whole number
// as it is, a double in fixed notation with exactly the digits of printf's %.Nf.
template <typename... Cislo> void pridejCislo(std::string& radka, std::size_t sirka, Cislo... cislo)
{
    // Room for any double in fixed notation (sign, 309 digits, point, decimals), so
    // to_chars never runs out of space.
    std::array<char, 320> text;
    const char* konecTextu = std::to_chars(text.data(), text.data() + text.size(), cislo...).ptr;
    pridejPole(radka,
               std::string_view(text.data(), static_cast<std::size_t>(konecTextu - text.data())),
               sirka);
}

// Asks for the table file's name, fills a row per angle at step k, echoes each
// line on the console and writes it to the file with decimal commas.
void doSouboru(Matice& pX, int k)
{
    const double pi = 3.141592653589793;
    const std::string nazev = ctiSlovo("Zadej jmeno souboru bez pripony: ", 29);
    const std::string vystup = nazev + ".csv";
    std::cout << "\nUklada se do souboru " << vystup << "\n";

    std::ofstream fw(vystup);
    if (!fw.is_open()) {
        konec("Soubor " + vystup + " nelze otevrit");
    }
    std::string radka;
    radka.reserve(100);
    std::size_t q = 0;
    for (int i = 0; i < plnyUhel; i += k) {
        std::vector<double>& rada = pX[q];
        rada[0] = i;
        rada[1] = std::sin(rada[0] * pi / 180.0);
        radka.clear();
        pridejCislo(radka, 5, i);
        pridejCislo(radka, 10, rada[1], std::chars_format::fixed, 4);
        if (i != 0) {
            rada[2] = std::log(rada[0]);
            pridejCislo(radka, 10, rada[2], std::chars_format::fixed, 4);
        } else {
            pridejPole(radka, "-", 10);
        }
        radka.push_back('\n');
        std::cout.write(radka.data(), static_cast<std::streamsize>(radka.size()));
        std::replace(radka.begin(), radka.end(), '.', ',');
        fw.write(radka.data(), static_cast<std::streamsize>(radka.size()));
        ++q;
    }
    if (!fw.flush()) {
        konec("Soubor " + vystup + " nelze zapsat");
    }
    fw.close();
    if (fw.fail()) {
        konec("Soubor " + vystup + " nelze uzavrit");
    }
}

} // namespace

// Reads the step, then creates, exports and releases the table.
int main()
{
    const int k = zeSouboru();
    if (k < 1) {
        konec("\nKrok " + std::to_string(k) + " nelze pouzit, musi byt alespon 1\n");
    }
    const int r = plnyUhel / k + 1;
    const int s = 3;
    std::cout << "\nKrok je " << k << "\n";

    Matice pA = vyroba2Dpole(r, s);
    doSouboru(pA, k);
    uvolni(pA);
    return 0;
}
