"""Turns the text sources in assets/ into the pictures and sound in res/."""
