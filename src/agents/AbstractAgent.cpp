/*
 * Out-of-line virtual destructor: deleting through an AbstractAgent pointer runs the derived
 * destructor.
 */
#include "agents/AbstractAgent.h"

AbstractAgent::~AbstractAgent() = default;
