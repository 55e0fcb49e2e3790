#include "recon/track.h"

CDateTime LastTrackUpdate;
