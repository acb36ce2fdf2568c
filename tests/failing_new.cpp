// Preloaded into tabulka by the memory case: every operator new of the size of one
// table row (three doubles) fails as it does when memory has run out.
#include <cstdlib>
#include <new>

void* operator new(std::size_t size)
{
    if (size == 3 * sizeof(double)) {
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    std::free(block);
}
