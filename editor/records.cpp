/*
 * Holds the single in-memory personality that the editor's windows edit.
 */
#include "editor/records.h"

Personality personality;
