#include "support/FakePlayer.h"
