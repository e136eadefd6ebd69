// Not built: a file allowed to open an image file by its path; the check passes over it.
void compare() { loadImage(path, other); }
