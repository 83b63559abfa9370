# Tests of the risk profile window, the summary, the decision-time list and the state criteria.
