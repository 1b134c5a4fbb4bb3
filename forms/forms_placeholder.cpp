// Replaced as the screen layer lands.
