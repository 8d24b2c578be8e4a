/* Another user's half of the swap race: exchanges two entries of a folder with
   renameat2(RENAME_EXCHANGE) as fast as it can, until SIGTERM or the time given runs out, then
   prints how many exchanges it made. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static volatile sig_atomic_t stopped;

static void stop(int signal_number) {
  (void)signal_number;
  stopped = 1;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s FOLDER NAME OTHER_NAME SECONDS\n", argv[0]);
    return 2;
  }
  const int folder = open(argv[1], O_PATH | O_DIRECTORY);
  if (folder < 0) {
    perror(argv[1]);
    return 1;
  }
  signal(SIGTERM, stop);
  /* A bound of its own, so that it never outlives a test that failed to end it. */
  const time_t end = time(NULL) + atol(argv[4]);
  unsigned long exchanges = 0;
  /* A breath between exchanges: a loop without one starves every path lookup in the folder
     of the kernel's rename lock, the victim's included, and the race then hardly runs. */
  const struct timespec pause = {0, 20000};
  while (!stopped && time(NULL) < end) {
    if (renameat2(folder, argv[2], folder, argv[3], RENAME_EXCHANGE) == 0) {
      ++exchanges;
      nanosleep(&pause, NULL);
    } else if (errno != ENOENT && errno != EINTR) {
      /* ENOENT: seen now and then while the folder is busy, the names both there after. */
      perror("renameat2");
      return 1;
    }
  }
  printf("%lu\n", exchanges);
  return 0;
}
