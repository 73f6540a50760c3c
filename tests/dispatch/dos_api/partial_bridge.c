/* Exports only the first entry point of the bridge. */
#include <stdlib.h>

void dos_chararray_delete(char* text) {
  free(text);
}
