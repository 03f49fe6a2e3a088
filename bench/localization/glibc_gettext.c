/* The peer of the catalogue reader: glibc's dgettext on the same .mo files. For each file given,
   binds a domain of its own (glibc keeps loaded domains, so every file is loaded fresh) and times
   the first dgettext, which maps and opens the catalogue; then times dgettext of every original of
   the last file, several passes. Prints "load_us <microseconds>" per file and "lookup_ns <ns>".
   Usage: glibc_gettext FILE.mo...   (each FILE at <dir>/<lang>/LC_MESSAGES/<domain>.mo) */
#define _GNU_SOURCE
#include <libintl.h>
#include <locale.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* CPU time of this thread, as the reader's side measures: the machine is shared, nothing waits. */
static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static uint32_t U32(const unsigned char* at) {
  uint32_t v;
  memcpy(&v, at, 4);
  return v;
}

/* The file's bytes and its originals (NUL-terminated in the file, as msgfmt writes them). */
static unsigned char* ReadAll(const char* path, long* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  fseek(f, 0, SEEK_END);
  *size = ftell(f);
  fseek(f, 0, SEEK_SET);
  unsigned char* data = malloc(*size);
  if (fread(data, 1, *size, f) != (size_t)*size) exit(1);
  fclose(f);
  return data;
}

/* Splits <dir>/<lang>/LC_MESSAGES/<domain>.mo in place into its three parts. */
static void Split(char* path, char** dir, char** lang, char** domain) {
  char* mo = strrchr(path, '.');
  *mo = 0;
  char* slash = strrchr(path, '/');
  *domain = slash + 1;
  *slash = 0;
  slash = strrchr(path, '/'); /* LC_MESSAGES */
  *slash = 0;
  slash = strrchr(path, '/');
  *lang = slash + 1;
  *slash = 0;
  *dir = path;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  setlocale(LC_ALL, "C.UTF-8");
  const char* lastDomain = NULL;
  const unsigned char* data = NULL;
  uint32_t count = 0, originals = 0;
  for (int i = 1; i < argc; ++i) {
    long size;
    data = ReadAll(argv[i], &size);
    if (!data) return 1;
    count = U32(data + 8), originals = U32(data + 12);
    const char* key = (const char*)data + U32(data + originals + 8 * (count / 2) + 4);
    char *dir, *lang, *domain;
    char* path = strdup(argv[i]);
    Split(path, &dir, &lang, &domain);
    setenv("LANGUAGE", lang, 1);
    bindtextdomain(domain, dir);
    bind_textdomain_codeset(domain, "UTF-8");
    double start = Now();
    const char* found = dgettext(domain, key);
    double took = Now() - start;
    if (found == key) return fprintf(stderr, "not found in %s\n", argv[i]), 1;
    printf("load_us %.2f\n", took * 1e6);
    lastDomain = domain;
  }
  const int passes = 20;
  size_t sum = 0;
  double start = Now();
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t e = 1; e < count; ++e)
      sum += strlen(dgettext(lastDomain, (const char*)data + U32(data + originals + 8 * e + 4)));
  double took = Now() - start;
  printf("lookup_ns %.2f\n", took * 1e9 / passes / (count - 1));
  return sum == 0;
}
