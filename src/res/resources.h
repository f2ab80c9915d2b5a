// The program's resources, as the framework takes them.
#pragma once

#include "platform/framework/resources.h"
#include "res/resource.h"

extern const AfxResources speakResources;
