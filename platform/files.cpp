// File layer: see files.h.
