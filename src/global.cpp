/*
 * Holds the single definition of the state object that the subsystems share.
 */
#include "global.h"

Global global;
