/* The peer of `cardshell crc`: zlib's forward crc32() of each file, read in 1 MiB chunks, printed
   as the command prints its lines (value, size, path). */
#include <stdio.h>
#include <zlib.h>

static unsigned char buffer[1 << 20];

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    FILE* file = fopen(argv[i], "rb");
    if (!file) {
      perror(argv[i]);
      return 1;
    }
    uLong crc = crc32(0, NULL, 0);
    unsigned long long size = 0;
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) {
      crc = crc32(crc, buffer, (uInt)n);
      size += n;
    }
    fclose(file);
    printf("%lu %llu %s\n", crc, size, argv[i]);
  }
  return 0;
}
