"""Turns the scores and effect recipes of assets/ into the MP3 files of res/audio/."""
