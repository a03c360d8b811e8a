/*
 * Builds an ObjectInfo that points at no entity.
 */
#include "agents/ObjectInfo.h"

ObjectInfo::ObjectInfo() : entity(nullptr) {}
