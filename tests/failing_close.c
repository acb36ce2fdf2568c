/* Preloaded into tabulka by the close cases: fclose of the file that FAILING_CLOSE
 * names (its last path component) really closes it, then reports failure as a
 * full or broken disk would: EOF with errno EIO. Every other stream closes as usual. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Tells whether the stream is open on the file that FAILING_CLOSE names. */
static int is_failing(FILE* stream)
{
    const char* wanted = getenv("FAILING_CLOSE");
    if (wanted == NULL || stream == NULL) {
        return 0;
    }
    char fd_link[64];
    char target[PATH_MAX];
    snprintf(fd_link, sizeof fd_link, "/proc/self/fd/%d", fileno(stream));
    ssize_t length = readlink(fd_link, target, sizeof target - 1);
    if (length <= 0) {
        return 0;
    }
    target[length] = '\0';
    const char* name = strrchr(target, '/');
    return strcmp(name == NULL ? target : name + 1, wanted) == 0;
}

int fclose(FILE* stream)
{
    int (*real_fclose)(FILE*) = (int (*)(FILE*))dlsym(RTLD_NEXT, "fclose");
    int failing = is_failing(stream);
    int status = real_fclose(stream);
    if (failing) {
        errno = EIO;
        return EOF;
    }
    return status;
}
