/*
 * Keeps the single shared failure record, constructed on the first call.
 */
#include "app/FailureRecord.h"

FailureRecord& gFailure()
{
    static FailureRecord record;
    return record;
}
