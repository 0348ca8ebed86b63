/*
 * Anchors the interface's virtual destructor, its one member defined out of line.
 */
#include "hub/ApplicationParts.h"

ApplicationParts::~ApplicationParts() = default;
