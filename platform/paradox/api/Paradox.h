#pragma once
// The whole delivered-object API: what a delivered script, library or form includes.

#include "platform/paradox/api/Description.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/Event.h"
#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Instance.h"
#include "platform/paradox/api/Menu.h"
#include "platform/paradox/api/ReportPrintInfo.h"
#include "platform/paradox/api/Value.h"
