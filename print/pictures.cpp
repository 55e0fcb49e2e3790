/*
 * Loads pictures from the store's "Picture" folder; the second logo name is tried when the first
 * does not load.
 */
#include "print/pictures.h"

#include "platform/filefind.h"
#include "platform/picture.h"
#include "store/localset.h"

bool LoadStorePicture(CPicture& picture, const std::string& name) {
    return picture.Load(FindFileNoCase(LocalSet.GetFileName("Picture"), name));
}

bool LoadStoreLogo(CPicture& picture) { return LoadStorePicture(picture, "Logo.jpg") || LoadStorePicture(picture, "Logo.gif"); }
