#pragma once
// The store's pictures in the picture folder ("Logo.jpg", "paid.gif" ...), found whatever the
// case of their file names: a shop told to put "logo.jpg" there gets its logo printed.
#include <string>

class CPicture;

bool LoadStorePicture(CPicture& picture, const std::string& name);
// "Logo.jpg", else "Logo.gif".
bool LoadStoreLogo(CPicture& picture);
