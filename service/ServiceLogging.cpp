#include "service/ServiceLogging.h"

Q_LOGGING_CATEGORY(lcService, "krelvox.service")
