/*
 * Runs the four product writers in turn and combines their results.
 */
#include "decoding/TextProducts.h"

bool WriteAllTextProducts(CoreState& core, Reporter& reporter)
{
    // Results are stored first because && between the calls would skip writers after a failure.
    const bool fcst = WriteFcstAdvyText(core, reporter);
    const bool probs = WriteProbsText(core, reporter);
    const bool pub = WritePubAdvyText(core, reporter);
    const bool disc = WriteDiscussText(core, reporter);
    return fcst && probs && pub && disc;
}
