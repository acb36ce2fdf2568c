// Preloaded into tabulka by the memory case: every operator new of the size of one
// table row (three doubles) fails as it does when memory has run out.
#include <cstdlib>
#include <new>

void* operator new(std::size_t n)
{
    if (n == 3 * sizeof(double)) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(n == 0 ? 1 : n)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
