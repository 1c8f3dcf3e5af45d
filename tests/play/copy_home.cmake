# Gives a drive of play/resumed/ a fresh copy of the home that tutorial.drive left, so that no two drives play on,
# or change, one save. Run with -D FROM=... -D TO=...
file(REMOVE_RECURSE ${TO})
file(COPY ${FROM}/ DESTINATION ${TO})
